// The links of the top-level scheme between its window-free parts: the four
// computing containers, the duration cable, the recompute hub, the correction's
// negation, the string list and the file name store. The configurator's window and
// the headless configurator both call linkComputation, so the computation is linked
// the same way in both; each links its own fields (or their stand-ins) to these
// parts itself.
#pragma once

#include "elements/logic/zoCableData.h"
#include "elements/logic/zoHub.h"
#include "elements/logic/zoMath.h"
#include "elements/logic/zoMemory.h"
#include "elements/logic/zoStrList.h"
#include "runtime/zoMultiElement.h"

struct ComputationParts {
    TZOMultiElement& displayTextBlock;  // TClassMultiElement_253C8E0
    TZOMultiElement& codesBlock;        // TClassMultiElement_253C990
    TZOMultiElement& fileLinesBlock;    // TClassMultiElement_253CF10
    TZOMultiElement& codeTextBlock;     // TClassMultiElement_3E45230
    TZOCableData& durationCable;
    TZOHub& recalcHub;
    TZOMath& negateMath;
    TZOStrList& lineList;
    TZOMemory& fileNameMemory;
};

void linkComputation(const ComputationParts& parts);

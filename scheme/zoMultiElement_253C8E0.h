// The display code text: the cycle code text, "  00  " and the correction code
// text, read through the code cable (data 0: wire 0 cycle, wire 1 correction).
// Texts are joined as they are, so before the first computation the result is
// "  00  ". Boundary: work 0 rebuilds; event 0 fires with the text; var 0 answers
// the last text built.
#pragma once

#include <memory>

#include "elements/logic/zoCableVar.h"
#include "elements/logic/zoStrCat.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"

class TZOMultiElement;

class TClassMultiElement_253C8E0 : public TClassMultiBase {
public:
    TClassMultiElement_253C8E0(TZOMultiElement* container, TParentHandle parentWindow,
                               TObject* ownerScheme);

    TObject* OwnerScheme = nullptr;
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<TZOCableVar> codeWires;
    std::unique_ptr<TZOStrCat> joinSeparator;
    std::unique_ptr<TZOStrCat> joinCorrection;
};

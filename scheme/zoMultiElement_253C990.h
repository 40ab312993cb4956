// Cycle and correction codes, the computing heart of the configurator. One
// recompute pulls the four durations through one cable (data 0: wires 0..3 days,
// hours, minutes, seconds) and the correction (data 1), rebuilds the cycle code in
// the cycle-length block and then the correction code in the correction block, and
// fires event 0 with the correction code text. Var 0 is the code cable: wire 0
// answers the cycle code text, wire 1 the correction code text.
#pragma once

#include <memory>

#include "elements/logic/zoCableData.h"
#include "elements/logic/zoCableVar.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"
#include "runtime/zoMultiElement.h"

class TClassMultiElement_253C990 : public TClassMultiBase {
public:
    TClassMultiElement_253C990(TZOMultiElement* container, TParentHandle parentWindow,
                               TObject* ownerScheme);

    TObject* OwnerScheme = nullptr;
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<TZOCableVar> durationWires;
    std::unique_ptr<TZOMultiElement> durationBlock;  // TClassMultiElement_253CAF0
    std::unique_ptr<TZOCableData> codeCable;
    std::unique_ptr<TZOMultiElement> correctionBlock;  // TClassMultiElement_253CC50
};

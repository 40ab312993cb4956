// The EEPROM code text: the cycle code text, "00", the correction code text and
// "FF", read through the code cable (data 0: wire 0 cycle, wire 1 correction).
// With the usual 8 + 4 digits these are the 8 EEPROM bytes as 16 hex digits; before
// the first computation the text is "00FF". Boundary: work 0 rebuilds; event 0
// fires with the text; var 0 answers the last text built.
#pragma once

#include <memory>

#include "elements/logic/zoCableVar.h"
#include "elements/logic/zoStrCat.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"

class TZOMultiElement;

class TClassMultiElement_3E45230 : public TClassMultiBase {
public:
    TClassMultiElement_3E45230(TZOMultiElement* container, TParentHandle parentWindow,
                               TObject* ownerScheme);

    TObject* OwnerScheme = nullptr;
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<TZOStrCat> appendFF;
    std::unique_ptr<TZOStrCat> append00;
    std::unique_ptr<TZOCableVar> codeWires;
    std::unique_ptr<TZOStrCat> appendWire1;
};

// The firmware file lines. Work 0 fires event 0 once with a copy of the incoming
// value (the start), then produces the header, the data record built from the
// first 16 characters of the EEPROM code text (data 0) and the end-of-file record
// ":00000001FF", in file order. For each line it fires event 1 with the line's
// number 0, 1, 2 only once the line is in place, so a handler of event 1 that
// pulls var 0 gets that line's text. Every line passes through the checksum
// block's line store, which var 0 answers.
#pragma once

#include <memory>

#include "elements/logic/zoCopy.h"
#include "elements/logic/zoDoData.h"
#include "elements/logic/zoHub.h"
#include "elements/logic/zoMemory.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"
#include "runtime/zoMultiElement.h"

class TClassMultiElement_253CF10 : public TClassMultiBase {
public:
    TClassMultiElement_253CF10(TZOMultiElement* container, TParentHandle parentWindow,
                               TObject* ownerScheme);

    TObject* OwnerScheme = nullptr;
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<TZOHub> startHub;
    std::unique_ptr<TZOHub> recordHub;
    std::unique_ptr<TZOMemory> recordBody;
    std::unique_ptr<TZODoData> lineNumber1;
    std::unique_ptr<TZOMemory> lineNumber;
    std::unique_ptr<TZODoData> pullLineNumber;
    std::unique_ptr<TZOHub> lineNumberHub;
    std::unique_ptr<TZOMultiElement> checksumBlock;  // TClassMultiElement_253D1D0
    std::unique_ptr<TZODoData> lineNumber0;
    std::unique_ptr<TZOHub> linesHub;
    std::unique_ptr<TZODoData> pullHeader;
    std::unique_ptr<TZOMemory> headerText;
    std::unique_ptr<TZOMultiElement> recordBlock;  // TClassMultiElement_3E45020
    std::unique_ptr<TZODoData> pullEof;
    std::unique_ptr<TZOMemory> eofText;
    std::unique_ptr<TZOHub> eofHub;
    std::unique_ptr<TZODoData> lineNumber2;
    std::unique_ptr<TZOHub> plainLineHub;
    std::unique_ptr<TZOCopy> codeDigits;
    std::unique_ptr<TZOMemory> codeDigitsText;
};

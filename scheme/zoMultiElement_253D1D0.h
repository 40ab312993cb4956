// Checksum and line store. Work 0 takes the record body (data 0), adds up the 20
// bytes of its characters 2 to 41 in a chain of record byte cells, appends the low
// byte of the negated sum as two hex digits and keeps the finished line; work 1
// keeps the incoming value unchanged as the line. Either way event 0 fires with the
// kept line and var 0 answers it. Each cell's pull of the record text travels back
// through all earlier cells to data 0.
#pragma once

#include <memory>

#include "elements/logic/zoConvertor.h"
#include "elements/logic/zoCopy.h"
#include "elements/logic/zoDoData.h"
#include "elements/logic/zoHub.h"
#include "elements/logic/zoMath.h"
#include "elements/logic/zoMemory.h"
#include "elements/logic/zoStrCat.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"
#include "runtime/zoMultiElement.h"

class TClassMultiElement_253D1D0 : public TClassMultiBase {
public:
    TClassMultiElement_253D1D0(TZOMultiElement* container, TParentHandle parentWindow,
                               TObject* ownerScheme);

    TObject* OwnerScheme = nullptr;
    std::unique_ptr<TZOEditMulti> editMulti;
    // cellk holds the cell class of place k (TClassMultiElement_253D280 ... _3E44E10).
    std::unique_ptr<TZOMultiElement> cell1;
    std::unique_ptr<TZOMemory> startPosition;
    std::unique_ptr<TZOMultiElement> cell2;
    std::unique_ptr<TZOMultiElement> cell3;
    std::unique_ptr<TZOMultiElement> cell4;
    std::unique_ptr<TZOMultiElement> cell5;
    std::unique_ptr<TZOMultiElement> cell6;
    std::unique_ptr<TZOMultiElement> cell7;
    std::unique_ptr<TZOMultiElement> cell8;
    std::unique_ptr<TZOMultiElement> cell9;
    std::unique_ptr<TZOMultiElement> cell10;
    std::unique_ptr<TZOMultiElement> cell11;
    std::unique_ptr<TZOMultiElement> cell12;
    std::unique_ptr<TZOMultiElement> cell13;
    std::unique_ptr<TZOMultiElement> cell14;
    std::unique_ptr<TZOMultiElement> cell15;
    std::unique_ptr<TZOMultiElement> cell16;
    std::unique_ptr<TZOMultiElement> cell17;
    std::unique_ptr<TZOMultiElement> cell18;
    std::unique_ptr<TZOMultiElement> cell19;
    std::unique_ptr<TZOMultiElement> cell20;
    std::unique_ptr<TZOMemory> startSum;
    std::unique_ptr<TZOMath> negateSum;
    std::unique_ptr<TZOMemory> zeroSource;  // never written: answers an empty record, read as 0
    std::unique_ptr<TZODoData> pullNegated;
    std::unique_ptr<TZOConvertor> hexChecksum;
    std::unique_ptr<TZOMemory> checksumDigits;
    std::unique_ptr<TZOStrCat> appendChecksum;
    std::unique_ptr<TZOCopy> lastTwoDigits;
    std::unique_ptr<TZODoData> pullLine;
    std::unique_ptr<TZOMemory> lineText;
    std::unique_ptr<TZOHub> lineHub;
};

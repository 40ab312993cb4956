// The Intel HEX record body: ":10420000" followed by the eight two-digit groups of
// the code digits (data 0), each followed by "00" - 41 characters when every group
// has two. Eight stages run in one dispatcher loop of redirects; stage k picks
// characters 2k-1 and 2k of the code digits (pulled anew each time) and appends
// them and "00" to the text so far. A code text shorter than 16 characters leaves
// empty groups, which add only their "00". Boundary: work 0 builds; event 0 fires
// with the body; no var points.
#pragma once

#include <array>
#include <memory>

#include "elements/logic/zoCopy.h"
#include "elements/logic/zoDoData.h"
#include "elements/logic/zoMemory.h"
#include "elements/logic/zoStrCat.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"

class TZOMultiElement;

class TClassMultiElement_3E45020 : public TClassMultiBase {
public:
    TClassMultiElement_3E45020(TZOMultiElement* container, TParentHandle parentWindow,
                               TObject* ownerScheme);

    // The four elements of one byte, in their creation order; an array of stages
    // keeps the whole sub-scheme's destruction in reverse creation order.
    struct ByteStage {
        std::unique_ptr<TZOCopy> pickDigits;
        std::unique_ptr<TZOMemory> codeByte;
        std::unique_ptr<TZOStrCat> padByte;
        std::unique_ptr<TZOStrCat> joinByte;
    };

    TObject* OwnerScheme = nullptr;
    std::unique_ptr<TZOEditMulti> editMulti;
    std::array<ByteStage, 8> stage;  // stage[k - 1] holds pickDigits k ... joinByte k
    std::unique_ptr<TZODoData> pullRecord;
};

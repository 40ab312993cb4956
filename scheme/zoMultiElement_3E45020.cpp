/*
 * Grows one text from left to right through eight equal stages and sends it out at the end. In a
 * stage the event goes from the copy to the memory, then to joinByte and padByte, whose event
 * starts the next stage. The text so far lives in the concatenations' results, so each stage
 * depends on the one before it having run in the same pass.
 */
#include "zoMultiElement_3E45020.h"

#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"

TClassMultiElement_3E45020::TClassMultiElement_3E45020(TZOMultiElement* container, TParentHandle,
                                                       TObject* ownerScheme)
    : OwnerScheme(ownerScheme) {
    editMulti = newBoundary(1, 0);

    for (std::size_t i = 0; i < stage.size(); ++i) {
        ByteStage& s = stage[i];
        s.pickDigits = std::make_unique<TZOCopy>();
        // Stage index 0 starts at character 1 and index 7 at character 15, so the last group is
        // characters 15 and 16.
        s.pickDigits->Position = static_cast<std::int32_t>(2 * i + 1);  // 2k - 1 for k = i + 1
        s.pickDigits->Count = 2;
        s.pickDigits->Direction = 0;

        s.codeByte = std::make_unique<TZOMemory>();

        s.padByte = std::make_unique<TZOStrCat>();
        s.padByte->Str1 = "";
        s.padByte->Str2 = "00";

        s.joinByte = std::make_unique<TZOStrCat>();
        s.joinByte->Str1 = ":10420000";
        s.joinByte->Str2 = "";
    }
    pullRecord = std::make_unique<TZODoData>();

    attachBoundary(*this, *editMulti, container);

    link<&TZOCopy::workCopy>(editMulti->eventInput[0], stage[0].pickDigits);
    for (std::size_t i = 0; i < stage.size(); ++i) {
        ByteStage& s = stage[i];
        link<&TZOEditMulti::varInput>(s.pickDigits->dataText, editMulti, 0);
        link<&TZOMemory::workWrite>(s.pickDigits->eventResult, s.codeByte);
        // The memory must hold the new digits before joinByte runs, since joinByte pulls them from
        // there.
        link<&TZOStrCat::workConcat>(s.codeByte->eventValue, s.joinByte);
        // Only the first stage starts from its own ":10420000".
        if (i > 0) link<&TZOStrCat::varResult>(s.joinByte->dataStr1, stage[i - 1].padByte);
        link<&TZOMemory::varValue>(s.joinByte->dataStr2, s.codeByte);
        link<&TZOStrCat::workConcat>(s.joinByte->eventResult, s.padByte);
        link<&TZOStrCat::varResult>(s.padByte->dataStr1, s.joinByte);
        if (i + 1 < stage.size())
            link<&TZOCopy::workCopy>(s.padByte->eventResult, stage[i + 1].pickDigits);
        else
            link<&TZODoData::workDo>(s.padByte->eventResult, pullRecord);
    }
    // Index 7 is the last of the eight stages and has to follow the array size if that changes.
    link<&TZOStrCat::varResult>(pullRecord->dataValue, stage[7].padByte);
    link<&TZOEditMulti::workOutput>(pullRecord->eventResult, editMulti, 0);
}

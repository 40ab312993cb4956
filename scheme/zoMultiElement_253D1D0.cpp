/*
 * Turns a record body into a finished line: the constructor creates the elements and wires them,
 * and from then on the links do the work. An event runs forward through twenty cells, a
 * subtraction, a hex conversion and a concatenation, and these pull their operands back through
 * data links when their turn comes. Both work inputs meet in one hub in front of the line memory,
 * which is the state that var 0 reads. Data 0 is pulled again by later steps, so it has to answer
 * the same body until event 0 fires.
 */
#include "zoMultiElement_253D1D0.h"

#include <array>

#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"
#include "zoMultiElement_RecordByteCell.h"

// Creation comes before wiring because the links dereference the elements.
TClassMultiElement_253D1D0::TClassMultiElement_253D1D0(TZOMultiElement* container,
                                                       TParentHandle parentWindow,
                                                       TObject* ownerScheme)
    : OwnerScheme(ownerScheme) {
    editMulti = newBoundary(2, 1);

    cell1 = newContainer(parentWindow, this, 1, 3);

    // Created between cell1 and cell2 just as the header declares it: members are destroyed in
    // reverse declaration order, so keeping both orders equal makes destruction the reverse of
    // creation.
    startPosition = std::make_unique<TZOMemory>();
    // Position 2 skips the leading colon. Each cell hands on its position plus 2, so cell k reads
    // characters 2k and 2k + 1, and cell20 ends at 40 and 41.
    startPosition->setDefault(integerRecord(2));

    cell2 = newContainer(parentWindow, this, 1, 3);
    cell3 = newContainer(parentWindow, this, 1, 3);
    cell4 = newContainer(parentWindow, this, 1, 3);
    cell5 = newContainer(parentWindow, this, 1, 3);
    cell6 = newContainer(parentWindow, this, 1, 3);
    cell7 = newContainer(parentWindow, this, 1, 3);
    cell8 = newContainer(parentWindow, this, 1, 3);
    cell9 = newContainer(parentWindow, this, 1, 3);
    cell10 = newContainer(parentWindow, this, 1, 3);
    cell11 = newContainer(parentWindow, this, 1, 3);
    cell12 = newContainer(parentWindow, this, 1, 3);
    cell13 = newContainer(parentWindow, this, 1, 3);
    cell14 = newContainer(parentWindow, this, 1, 3);
    cell15 = newContainer(parentWindow, this, 1, 3);
    cell16 = newContainer(parentWindow, this, 1, 3);
    cell17 = newContainer(parentWindow, this, 1, 3);
    cell18 = newContainer(parentWindow, this, 1, 3);
    cell19 = newContainer(parentWindow, this, 1, 3);
    cell20 = newContainer(parentWindow, this, 1, 3);

    startSum = std::make_unique<TZOMemory>();
    startSum->setDefault(integerRecord(0));

    // Computes 0 minus the sum of the cells. A sum of 675 (hex 2A3) gives -675, whose low byte is
    // 5D.
    negateSum = std::make_unique<TZOMath>();
    negateSum->Operation = TZOMath::opSubtract;
    negateSum->Operand1 = 0.0;
    negateSum->Operand2 = 0.0;
    negateSum->ResultType = 0;
    negateSum->InitialResult(0.0);

    zeroSource = std::make_unique<TZOMemory>();
    pullNegated = std::make_unique<TZODoData>();

    hexChecksum = std::make_unique<TZOConvertor>();
    hexChecksum->Mode = TZOConvertor::modeIntToHex;
    hexChecksum->Digits = 2;

    checksumDigits = std::make_unique<TZOMemory>();

    appendChecksum = std::make_unique<TZOStrCat>();
    appendChecksum->Str1 = "";
    appendChecksum->Str2 = "";

    // Direction 1 counts from the end of the text, unlike the 0 in the cells, so this keeps the
    // low byte of a longer hex text: FFFFFD5D becomes 5D.
    lastTwoDigits = std::make_unique<TZOCopy>();
    lastTwoDigits->Position = 1;
    lastTwoDigits->Count = 2;
    lastTwoDigits->Direction = 1;

    pullLine = std::make_unique<TZODoData>();
    lineText = std::make_unique<TZOMemory>();

    lineHub = std::make_unique<TZOHub>();
    lineHub->InputCount = 2;
    lineHub->setOutputCount(1);

    attachBoundary(*this, *editMulti, container);

    // Borrowed pointers for the wiring loops, taken after all cells exist. The index is one less
    // than the cell's number: cell[0] is cell1.
    const std::array<TZOMultiElement*, 20> cell = {
        cell1.get(),  cell2.get(),  cell3.get(),  cell4.get(),  cell5.get(),
        cell6.get(),  cell7.get(),  cell8.get(),  cell9.get(),  cell10.get(),
        cell11.get(), cell12.get(), cell13.get(), cell14.get(), cell15.get(),
        cell16.get(), cell17.get(), cell18.get(), cell19.get(), cell20.get(),
    };

    link<&TZOMultiElement::workInput>(editMulti->eventInput[0], cell1, 0);
    // Work 1 goes straight to the hub and passes by the cells, so a line that is already complete
    // gets no checksum appended.
    link<&TZOHub::workIn>(editMulti->eventInput[1], lineHub, 0);
    link<&TZOMemory::varValue>(editMulti->dataOutput[0], lineText);
    link<&TZOEditMulti::varInput>(cell1->dataInput[0], editMulti, 0);
    link<&TZOMemory::varValue>(cell1->dataInput[1], startPosition);
    link<&TZOMemory::varValue>(cell1->dataInput[2], startSum);
    // cell k pulls record, position and sum from cell k-1 (k = 2 .. 20).
    for (std::size_t k = 1; k < cell.size(); ++k)
        for (std::uint16_t j = 0; j < 3; ++j)
            link<&TZOMultiElement::varOutput>(cell[k]->dataInput[j], cell[k - 1], j);
    // cell k starts cell k+1 (k = 1 .. 19).
    for (std::size_t k = 0; k + 1 < cell.size(); ++k)
        link<&TZOMultiElement::workInput>(cell[k]->eventOutput[0], cell[k + 1], 0);
    // The last cell's event means that all 20 bytes are in the sum, so the subtraction may pull it
    // now.
    link<&TZOMath::workCalc>(cell20->eventOutput[0], negateSum);
    link<&TZOMemory::varValue>(negateSum->dataOperand1, zeroSource);
    link<&TZOMultiElement::varOutput>(negateSum->dataOperand2, cell20, 2);
    link<&TZODoData::workDo>(negateSum->eventResult, pullNegated);
    link<&TZOMath::varResult>(pullNegated->dataValue, negateSum);
    // The convertor and the copy after it have no data link here; they work on the value that
    // arrives with the event.
    link<&TZOConvertor::workConvert>(pullNegated->eventResult, hexChecksum);
    link<&TZOCopy::workCopy>(hexChecksum->eventResult, lastTwoDigits);
    // The digits are stored before the concatenation starts, because appendChecksum pulls them
    // from this memory.
    link<&TZOMemory::workWrite>(lastTwoDigits->eventResult, checksumDigits);
    link<&TZOStrCat::workConcat>(checksumDigits->eventValue, appendChecksum);
    // The body comes directly from data 0 and not through the cells, which pass on the same text.
    link<&TZOEditMulti::varInput>(appendChecksum->dataStr1, editMulti, 0);
    link<&TZOMemory::varValue>(appendChecksum->dataStr2, checksumDigits);
    link<&TZODoData::workDo>(appendChecksum->eventResult, pullLine);
    link<&TZOStrCat::varResult>(pullLine->dataValue, appendChecksum);
    link<&TZOHub::workIn>(pullLine->eventResult, lineHub, 1);
    // The memory is written first and its event then leaves the block, so a handler of event 0
    // that pulls var 0 gets the new line.
    link<&TZOMemory::workWrite>(lineHub->eventOut[0], lineText);
    link<&TZOEditMulti::workOutput>(lineText->eventValue, editMulti, 0);

    cell1->setFactory(&buildSubScheme<TClassMultiElement_253D280>);
    cell2->setFactory(&buildSubScheme<TClassMultiElement_253D330>);
    cell3->setFactory(&buildSubScheme<TClassMultiElement_253D3E0>);
    cell4->setFactory(&buildSubScheme<TClassMultiElement_253D490>);
    cell5->setFactory(&buildSubScheme<TClassMultiElement_253D540>);
    cell6->setFactory(&buildSubScheme<TClassMultiElement_253D5F0>);
    cell7->setFactory(&buildSubScheme<TClassMultiElement_253D6A0>);
    cell8->setFactory(&buildSubScheme<TClassMultiElement_253D750>);
    cell9->setFactory(&buildSubScheme<TClassMultiElement_253D800>);
    cell10->setFactory(&buildSubScheme<TClassMultiElement_253D8B0>);
    // The numbers in the class names jump between cell10 and cell11; pair cells and classes by the
    // table in the cell header.
    cell11->setFactory(&buildSubScheme<TClassMultiElement_3E447E0>);
    cell12->setFactory(&buildSubScheme<TClassMultiElement_3E44890>);
    cell13->setFactory(&buildSubScheme<TClassMultiElement_3E44940>);
    cell14->setFactory(&buildSubScheme<TClassMultiElement_3E449F0>);
    cell15->setFactory(&buildSubScheme<TClassMultiElement_3E44AA0>);
    cell16->setFactory(&buildSubScheme<TClassMultiElement_3E44B50>);
    cell17->setFactory(&buildSubScheme<TClassMultiElement_3E44C00>);
    cell18->setFactory(&buildSubScheme<TClassMultiElement_3E44CB0>);
    cell19->setFactory(&buildSubScheme<TClassMultiElement_3E44D60>);
    cell20->setFactory(&buildSubScheme<TClassMultiElement_3E44E10>);
}

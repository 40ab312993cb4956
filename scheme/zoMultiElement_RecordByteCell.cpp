/*
 * Processes one byte in a fixed sequence: cut out two digits, store them, convert them, store the
 * number, advance the position, add to the sum, fire event 0. The inputs are pulled when a step
 * needs them, and the results stay in the two math elements for the next cell. With position 2,
 * sum 0 and a text starting :1042, the cell reads 10 and answers position 4 and sum 16; the next
 * reads 42 and answers 6 and 82.
 */
#include "zoMultiElement_RecordByteCell.h"

#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"

TRecordByteCell::TRecordByteCell(TZOMultiElement* container, TParentHandle, TObject* ownerScheme)
    : OwnerScheme(ownerScheme) {
    editMulti = newBoundary(1, 3);

    // Position 2 is never used: dataPosition is always linked. Count 2 applies.
    pickByte = std::make_unique<TZOCopy>();
    pickByte->Position = 2;
    pickByte->Count = 2;
    pickByte->Direction = 0;

    byteHex = std::make_unique<TZOConvertor>();
    byteHex->Mode = TZOConvertor::modeHexToInt;
    byteHex->Digits = 2;

    byteDigits = std::make_unique<TZOMemory>();

    advance = std::make_unique<TZOMath>();
    advance->Operation = TZOMath::opAdd;
    advance->Operand1 = 0.0;
    // This operand has no data link, so the step stays 2, the number of characters per byte.
    advance->Operand2 = 2.0;
    advance->ResultType = 0;
    advance->InitialResult(0.0);

    byteValue = std::make_unique<TZOMemory>();

    addByte = std::make_unique<TZOMath>();
    addByte->Operation = TZOMath::opAdd;
    addByte->Operand1 = 0.0;
    addByte->Operand2 = 0.0;
    addByte->ResultType = 0;
    addByte->InitialResult(0.0);

    attachBoundary(*this, *editMulti, container);

    link<&TZOCopy::workCopy>(editMulti->eventInput[0], pickByte);
    link<&TZOEditMulti::varInput>(editMulti->dataOutput[0], editMulti, 0);
    link<&TZOMath::varResult>(editMulti->dataOutput[1], advance);
    link<&TZOMath::varResult>(editMulti->dataOutput[2], addByte);
    link<&TZOEditMulti::varInput>(pickByte->dataText, editMulti, 0);
    link<&TZOEditMulti::varInput>(pickByte->dataPosition, editMulti, 1);
    link<&TZOMemory::workWrite>(pickByte->eventResult, byteDigits);
    link<&TZOConvertor::workConvert>(byteDigits->eventValue, byteHex);
    link<&TZOMemory::varValue>(byteHex->dataSource, byteDigits);
    link<&TZOMemory::workWrite>(byteHex->eventResult, byteValue);
    // The position advances before the sum is made, so both are new when event 0 starts the next
    // cell.
    link<&TZOMath::workCalc>(byteValue->eventValue, advance);
    link<&TZOEditMulti::varInput>(advance->dataOperand1, editMulti, 1);
    link<&TZOMath::workCalc>(advance->eventResult, addByte);
    link<&TZOEditMulti::varInput>(addByte->dataOperand1, editMulti, 2);
    link<&TZOMemory::varValue>(addByte->dataOperand2, byteValue);
    link<&TZOEditMulti::workOutput>(addByte->eventResult, editMulti, 0);
}

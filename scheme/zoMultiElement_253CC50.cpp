/*
 * Shifts the signed correction by a fixed offset and stores it as hex text. The incoming work
 * starts the sum, its result event starts the conversion, and that one the memory, whose event
 * leaves through the boundary.
 */
#include "zoMultiElement_253CC50.h"

#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"

TClassMultiElement_253CC50::TClassMultiElement_253CC50(TZOMultiElement* container, TParentHandle,
                                                       TObject* ownerScheme)
    : OwnerScheme(ownerScheme) {
    editMulti = newBoundary(1, 1);

    hexCorrection = std::make_unique<TZOConvertor>();
    hexCorrection->Mode = TZOConvertor::modeIntToHex;
    hexCorrection->Digits = 4;

    correctionCode = std::make_unique<TZOMemory>();

    correctionOffset = std::make_unique<TZOMath>();
    correctionOffset->Operation = TZOMath::opAdd;
    correctionOffset->Operand1 = 0.0;
    // The shift maps -32768..32767 onto 0..65535, the range four hex digits can hold, so the code
    // needs no sign: -10 gives 32758, "7FF6", and 32767 gives "FFFF".
    correctionOffset->Operand2 = 32768.0;
    correctionOffset->ResultType = 0;
    correctionOffset->InitialResult(0.0);

    attachBoundary(*this, *editMulti, container);

    link<&TZOMath::workCalc>(editMulti->eventInput[0], correctionOffset);
    link<&TZOMemory::varValue>(editMulti->dataOutput[0], correctionCode);
    link<&TZOEditMulti::varInput>(correctionOffset->dataOperand1, editMulti, 0);
    link<&TZOConvertor::workConvert>(correctionOffset->eventResult, hexCorrection);
    link<&TZOMath::varResult>(hexCorrection->dataSource, correctionOffset);
    link<&TZOMemory::workWrite>(hexCorrection->eventResult, correctionCode);
    link<&TZOEditMulti::workOutput>(correctionCode->eventValue, editMulti, 0);
}

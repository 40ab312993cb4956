/*
 * Turns four durations into one total and stores it as hex text. An incoming work runs a fixed
 * chain: the three products, days first, then three sums that gather them, then the hex
 * conversion, then the memory, whose event leaves through the boundary. Each step starts the next
 * by its result event and pulls its operands itself, so the order of the chain is what makes a
 * product ready before a sum reads it.
 */
#include "zoMultiElement_253CAF0.h"

#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"

TClassMultiElement_253CAF0::TClassMultiElement_253CAF0(TZOMultiElement* container, TParentHandle,
                                                       TObject* ownerScheme)
    : OwnerScheme(ownerScheme) {
    editMulti = newBoundary(1, 1);

    hexCycle = std::make_unique<TZOConvertor>();
    hexCycle->Mode = TZOConvertor::modeIntToHex;
    hexCycle->Digits = 8;

    minutesToSeconds = std::make_unique<TZOMath>();
    minutesToSeconds->Operation = TZOMath::opMultiply;
    minutesToSeconds->Operand1 = 0.0;
    minutesToSeconds->Operand2 = 60.0;
    // Type 0 rounds the product, while type 1 in the sums below keeps fractions: 0.125 minutes
    // give 7.5 and count as 8 seconds.
    minutesToSeconds->ResultType = 0;
    minutesToSeconds->InitialResult(0.0);

    hoursToSeconds = std::make_unique<TZOMath>();
    hoursToSeconds->Operation = TZOMath::opMultiply;
    hoursToSeconds->Operand1 = 0.0;
    hoursToSeconds->Operand2 = 3600.0;
    hoursToSeconds->ResultType = 0;
    hoursToSeconds->InitialResult(0.0);

    daysToSeconds = std::make_unique<TZOMath>();
    daysToSeconds->Operation = TZOMath::opMultiply;
    daysToSeconds->Operand1 = 0.0;
    daysToSeconds->Operand2 = 86400.0;
    daysToSeconds->ResultType = 0;
    daysToSeconds->InitialResult(0.0);

    addMinutes = std::make_unique<TZOMath>();
    addMinutes->Operation = TZOMath::opAdd;
    addMinutes->Operand1 = 0.0;
    addMinutes->Operand2 = 0.0;
    addMinutes->ResultType = 1;
    addMinutes->InitialResult(0.0);

    addHours = std::make_unique<TZOMath>();
    addHours->Operation = TZOMath::opAdd;
    addHours->Operand1 = 0.0;
    addHours->Operand2 = 0.0;
    addHours->ResultType = 1;
    addHours->InitialResult(0.0);

    addDays = std::make_unique<TZOMath>();
    addDays->Operation = TZOMath::opAdd;
    addDays->Operand1 = 0.0;
    addDays->Operand2 = 0.0;
    addDays->ResultType = 1;
    addDays->InitialResult(0.0);

    cycleCode = std::make_unique<TZOMemory>();

    attachBoundary(*this, *editMulti, container);

    link<&TZOMath::workCalc>(editMulti->eventInput[0], daysToSeconds);
    link<&TZOMemory::varValue>(editMulti->dataOutput[0], cycleCode);
    link<&TZOEditMulti::varInput>(daysToSeconds->dataOperand1, editMulti, 0);
    link<&TZOMath::workCalc>(daysToSeconds->eventResult, hoursToSeconds);
    link<&TZOEditMulti::varInput>(hoursToSeconds->dataOperand1, editMulti, 1);
    link<&TZOMath::workCalc>(hoursToSeconds->eventResult, minutesToSeconds);
    link<&TZOEditMulti::varInput>(minutesToSeconds->dataOperand1, editMulti, 2);
    link<&TZOMath::workCalc>(minutesToSeconds->eventResult, addMinutes);
    // The seconds come in unscaled here, so the first sum is seconds plus minutes. For 1 day, 2
    // hours, 3 minutes and 4 seconds the sums are 184, 7384 and 93784, and the last becomes
    // "00016E58".
    link<&TZOEditMulti::varInput>(addMinutes->dataOperand1, editMulti, 3);
    link<&TZOMath::varResult>(addMinutes->dataOperand2, minutesToSeconds);
    link<&TZOMath::workCalc>(addMinutes->eventResult, addHours);
    link<&TZOMath::varResult>(addHours->dataOperand1, addMinutes);
    link<&TZOMath::varResult>(addHours->dataOperand2, hoursToSeconds);
    link<&TZOMath::workCalc>(addHours->eventResult, addDays);
    link<&TZOMath::varResult>(addDays->dataOperand1, addHours);
    link<&TZOMath::varResult>(addDays->dataOperand2, daysToSeconds);
    link<&TZOConvertor::workConvert>(addDays->eventResult, hexCycle);
    link<&TZOMath::varResult>(hexCycle->dataSource, addDays);
    link<&TZOMemory::workWrite>(hexCycle->eventResult, cycleCode);
    // Fired by the memory after the write, so a receiver that asks var 0 on this event gets the
    // new text.
    link<&TZOEditMulti::workOutput>(cycleCode->eventValue, editMulti, 0);
}

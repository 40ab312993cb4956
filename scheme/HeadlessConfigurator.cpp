/*
 * Builds the scheme once in the constructor, then drives it by firing three private points and
 * reading results back from the elements. A recomputation runs from recalcHub through codesBlock
 * and displayTextBlock into codeField, whose event starts codeTextBlock and then fileLinesBlock,
 * which refills lineList. The order in the constructor matters: elements, links, factories,
 * dispatchers, start handlers.
 */
#include "HeadlessConfigurator.h"

#include <string>
#include <utility>

#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"
#include "runtime/zoMultiBase.h"
#include "scheme/ComputationLinks.h"
#include "zoMultiElement_253C8E0.h"
#include "zoMultiElement_253C990.h"
#include "zoMultiElement_253CF10.h"
#include "zoMultiElement_3E45230.h"

namespace {

// Fills Value directly, so creating a field reports no change.
std::unique_ptr<TZOMemory> newField(std::string_view text) {
    auto field = std::make_unique<TZOMemory>();
    makeText(field->Value, text);
    return field;
}

}  // namespace

HeadlessConfigurator::HeadlessConfigurator() {
    daysValue = newField("0");
    hoursValue = newField("0");
    minutesValue = newField("0");
    secondsValue = newField("0");
    codeField = newField("0");
    // The last two numbers match the event outputs and data inputs linked below: 1 and 2 for
    // codesBlock, 2 and 1 for fileLinesBlock.
    displayTextBlock = newContainer(nullptr, this, 1, 1);
    codesBlock = newContainer(nullptr, this, 1, 2);

    durationCable = std::make_unique<TZOCableData>();
    durationCable->setWireCount(4);
    durationCable->WireBase = 0;

    recalcHub = std::make_unique<TZOHub>();
    recalcHub->InputCount = 6;
    recalcHub->setOutputCount(1);

    correctionValue = newField("0");

    // Multiplies by -1, so a correction of "5" gives -5. The initial result 0 agrees with the
    // correction's starting "0", for which no change is fired.
    negateMath = std::make_unique<TZOMath>();
    negateMath->Operation = TZOMath::opMultiply;
    negateMath->Operand1 = 0.0;
    negateMath->Operand2 = -1.0;
    negateMath->ResultType = 0;
    negateMath->InitialResult(0.0);

    lineList = std::make_unique<TZOStrList>();
    lineList->FileName = "";
    lineList->Strings("");

    fileLinesBlock = newContainer(nullptr, this, 2, 1);
    codeTextBlock = newContainer(nullptr, this, 1, 1);
    fileNameMemory = std::make_unique<TZOMemory>();

    // The top-level scheme's links between window-free parts, then those of the
    // fields, each with its stand-in; the timer's tick is recalcHub's input 4.
    linkComputation({*displayTextBlock, *codesBlock, *fileLinesBlock, *codeTextBlock,
                     *durationCable, *recalcHub, *negateMath, *lineList, *fileNameMemory});
    link<&TZOMultiElement::workInput>(codeField->eventValue, codeTextBlock, 0);
    link<&TZOMultiElement::varOutput>(codeField->dataValue, displayTextBlock, 0);
    link<&TZOMemory::workWrite>(displayTextBlock->eventOutput[0], codeField);
    link<&TZOMemory::varValue>(durationCable->dataWire[0], daysValue);
    link<&TZOMemory::varValue>(durationCable->dataWire[1], hoursValue);
    link<&TZOMemory::varValue>(durationCable->dataWire[2], minutesValue);
    link<&TZOMemory::varValue>(durationCable->dataWire[3], secondsValue);
    link<&TZOHub::workIn>(recalcCall_, recalcHub, 4);
    link<&TZOMemory::workWrite>(correctionChange_, correctionValue);
    link<&TZOMath::workCalc>(correctionValue->eventValue, negateMath);
    link<&TZOMemory::varValue>(negateMath->dataOperand1, correctionValue);
    link<&TZOMemory::workWrite>(fileChosen_, fileNameMemory);
    link<&HeadlessConfigurator::workSaveFailed>(lineList->eventSaveFailed, this);

    // setFactory builds the sub-scheme at once while Deferred is 0, so the outer links are made
    // first.
    displayTextBlock->setFactory(&buildSubScheme<TClassMultiElement_253C8E0>);
    codesBlock->setFactory(&buildSubScheme<TClassMultiElement_253C990>);
    fileLinesBlock->setFactory(&buildSubScheme<TClassMultiElement_253CF10>);
    codeTextBlock->setFactory(&buildSubScheme<TClassMultiElement_3E45230>);

    installDispatchers();
    runStartHandlers();
}

// The duration setters replace the stored text without an event; the new value counts when
// durationCable's wires are next pulled.
void HeadlessConfigurator::setDays(std::string_view text) { makeText(daysValue->Value, text); }
void HeadlessConfigurator::setHours(std::string_view text) { makeText(hoursValue->Value, text); }
void HeadlessConfigurator::setMinutes(std::string_view text) {
    makeText(minutesValue->Value, text);
}
void HeadlessConfigurator::setSeconds(std::string_view text) {
    makeText(secondsValue->Value, text);
}
// Goes through workWrite instead of setting Value, because negateMath calculates only when
// correctionValue's event reaches workCalc. A direct write would leave the previous negation in
// place.
void HeadlessConfigurator::setCorrection(std::string_view text) {
    fireText(correctionChange_, text);
}

void HeadlessConfigurator::recompute() { fireEmpty(recalcCall_); }

std::string HeadlessConfigurator::displayText() const { return toText(codeField->Value).str(); }

// Pulls the text from codeTextBlock at each call instead of keeping a copy here.
std::string HeadlessConfigurator::eepromCodeText() const {
    TData text;
    codeTextBlock->varOutput(text, 0);
    return toText(text).str();
}

const std::vector<TText>& HeadlessConfigurator::lines() const { return lineList->lines(); }

bool HeadlessConfigurator::save(std::string_view fileName) {
    // workSaveFailed only sets the flag, so without this reset one failed save would make later
    // ones report failure too. Writing the name triggers the save, and the flag is read as soon as
    // that call returns.
    saveFailed_ = false;
    fireText(fileChosen_, fileName);
    return !saveFailed_;
}

std::optional<std::string> HeadlessConfigurator::savedBytes() { return lineList->savedContent(); }

void HeadlessConfigurator::workSaveFailed(TData&, std::uint16_t) { saveFailed_ = true; }

/*
 * Builds the configurator's window and wires its parts into one computation. Event links push work
 * from part to part, and data links let a part pull a value when it needs it. The duration fields,
 * the correction chain and the start timer all lead to recalcHub, which goes to linkComputation
 * with the other window-free parts. The joined code text comes back into the read-only code field,
 * and the save button opens the dialog whose choice fills fileNameMemory. The constructor depends
 * on its order: create, link, then build the sub-schemes.
 */
#include "scheme/zoMainForm_24D3F90.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/CodePage1251.h"
#include "platform/Form.h"
#include "platform/ParentWindow.h"
#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"
#include "runtime/zoMultiBase.h"
#include "scheme/ComputationLinks.h"
#include "scheme/zoMultiElement_253C8E0.h"
#include "scheme/zoMultiElement_253C990.h"
#include "scheme/zoMultiElement_253CF10.h"
#include "scheme/zoMultiElement_3E45230.h"

#ifndef CYCLE_TIMER_WEB_SITE
// Pasted into the window caption by literal concatenation, so a value given by the build has to be
// a quoted string literal. It passes through text() with the rest of the caption and therefore has
// to be UTF-8.
#define CYCLE_TIMER_WEB_SITE "example.org"
#endif

// Does not own the scheme. It is null until the constructor's first statement; while the elements
// are being created it is already set, but later members are still null.
TClassMainForm_24D3F90* mainScheme = nullptr;

namespace {

constexpr std::uint32_t buttonFace = 0xFF00000F;

// The double with exactly these bits (std::bit_cast is missing from some of the
// standard libraries the program is built with).
double doubleFromBits(std::uint64_t bits) {
    double value = 0;
    static_assert(sizeof value == sizeof bits);
    // Copying the bytes is the defined way to reinterpret them; reading the integer through a
    // double pointer would break the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
constexpr std::uint32_t windowBackground = 0xFF000005;

// The sources hold the system's texts in UTF-8; inside it they are code page 1251.
std::string text(std::string_view utf8) { return cp1251FromUtf8(utf8); }

TFontRec sansSerif8() { return makeFontRec("MS Sans Serif", 8, 0, 0, 1); }
TFontRec arial9() { return makeFontRec("Arial", 9, 0, 0, 204); }
TFontRec arial9Bold() { return makeFontRec("Arial", 9, fontBold, 0, 204); }

// The settings every window element of this scheme shares, and its box and look.
void place(TZOWin& element, std::int32_t left, std::int32_t top, std::int32_t width,
           std::int32_t height, const TFontRec& font, std::uint8_t borderKind) {
    element.Align = 0;
    element.TabOrder = 0;
    element.Visible = true;
    element.Enabled = true;
    element.Cursor = 0;
    element.ParentFont = false;
    element.ParentKeysFirst = true;
    element.EdgeStyle = 0;
    element.Hint.clear();
    element.NotifyFollowers.clear();
    element.LayoutParamA = 0;
    element.LayoutParamB = 0;
    element.Left = left;
    element.Top = top;
    element.Width = width;
    element.Height = height;
    element.Font = font;
    element.BorderKind = borderKind;
}

void place(TZOWin& element, std::int32_t left, std::int32_t top, std::int32_t width,
           std::int32_t height, std::uint32_t color, const TFontRec& font,
           std::uint8_t borderKind) {
    place(element, left, top, width, height, font, borderKind);
    element.Color = color;
}

// Makes a number field of the fixed size 50 by 20. The text "0" is set before the constructor
// links eventChange, so creating the fields starts no computation; the start timer does that.
// maxLength is 3 for the correction and 0 for the four durations.
std::unique_ptr<TZOEdit> numberEdit(platform::Control* parent, std::int32_t left, std::int32_t top,
                                    TZOEdit::TValueKind kind, std::int32_t maxLength) {
    auto edit = std::make_unique<TZOEdit>(parent);
    place(*edit, left, top, 50, 20, windowBackground, arial9(), 0);
    edit->Text = "0";
    edit->Alignment = 2;
    edit->ValueKind = kind;
    edit->Password = false;
    edit->ReadOnly = false;
    edit->MaxLength = maxLength;
    edit->ClearOnEnter = true;
    edit->init();
    return edit;
}

std::unique_ptr<TZOLabel> label(platform::Control* parent, std::int32_t left, std::int32_t top,
                                std::int32_t width, const TFontRec& font,
                                std::string_view captionUtf8, bool autoSize,
                                std::uint8_t alignment) {
    auto element = std::make_unique<TZOLabel>(parent);
    place(*element, left, top, width, 19, buttonFace, font, 1);
    element->Caption = text(captionUtf8);
    element->AutoSize(autoSize);
    element->Alignment(alignment);
    element->HoverColor = 0;
    element->HoverUnderline = false;
    element->ClickSendsCaption = false;
    element->Transparent = false;
    element->init();
    return element;
}

// Operand1 is only a starting value: the constructor links dataOperand1 to the correction field,
// so the factor works on the number typed there when workCalc runs. A resultType of 0 rounds the
// product to an integer and 1 keeps it real. The result is 0 until the first calculation.
std::unique_ptr<TZOMath> multiplier(double factor, std::uint8_t resultType) {
    auto math = std::make_unique<TZOMath>();
    math->Operation = TZOMath::opMultiply;
    math->Operand1 = 0.0;
    math->Operand2 = factor;
    math->ResultType = resultType;
    math->InitialResult(0.0);
    return math;
}

// No hint manager and no layout manager for any window element of this scheme.
template <class... Elements>
void finish(Elements&... elements) {
    ((elements.attachHint(nullptr), elements.attachLayout(nullptr)), ...);
}

}  // namespace

TClassMainForm_24D3F90::TClassMainForm_24D3F90() {
    mainScheme = this;

    // Elements in creation order, each with its settings (and init).
    mainForm = std::make_unique<TZOMainForm>(nullptr);
    place(*mainForm, 0, 0, 375, 260, buttonFace, sansSerif8(), 1);
    mainForm->setCaption(text("Циклический таймер " CYCLE_TIMER_WEB_SITE));
    mainForm->setBorderStyle(2);
    mainForm->WindowState = 0;
    mainForm->setIcon(platform::loadIconResource("ICON0"));
    mainForm->setToolWindow(false);
    mainForm->DragByClient = false;
    mainForm->AlphaBlend = 255;
    mainForm->PositionKey.clear();
    mainForm->ClientSize = false;
    mainForm->Placement = {&TZOMainForm::centreOnScreen, nullptr};
    mainForm->FollowOffsetX = 0;
    mainForm->FollowOffsetY = 0;
    mainForm->CaptureMouse = false;
    mainForm->init();
    // This control is the parent of the window elements below and the source of the handle given
    // to the containers, so the main form has to be created first.
    platform::Control* const form = mainForm->getControl();

    durationFrame = std::make_unique<TZOVisualShape>(form);
    place(*durationFrame, 15, 15, 330, 90, buttonFace, sansSerif8(), 1);
    durationFrame->Kind = 7;
    durationFrame->PenColor = 0;
    durationFrame->PenWidth = 1;
    durationFrame->PenStyle = 0;
    durationFrame->FillColor = buttonFace;
    durationFrame->Transparent = false;
    durationFrame->init();

    sizeLimits = std::make_unique<TZOMinMaxSize>(form);
    sizeLimits->Active = true;
    sizeLimits->MaxPosFromWindow = false;
    // Least and greatest height are both 260, so the height is fixed, while the width may range
    // from 345 to the starting 375.
    sizeLimits->MinWidth = 345;
    sizeLimits->MinHeight = 260;
    sizeLimits->MaxWidth = 375;
    sizeLimits->MaxHeight = 260;
    sizeLimits->MaxLeft = 0;
    sizeLimits->MaxTop = 0;

    using Kind = TZOEdit::TValueKind;
    // The left edges step by 75, from 43 to 268. The order days, hours, minutes, seconds is also
    // the order of hub inputs 0..3 and cable wires 0..3 below.
    daysEdit = numberEdit(form, 43, 75, Kind::Unsigned, 0);
    hoursEdit = numberEdit(form, 118, 75, Kind::Unsigned, 0);
    minutesEdit = numberEdit(form, 193, 75, Kind::Unsigned, 0);
    secondsEdit = numberEdit(form, 268, 75, Kind::Unsigned, 0);

    codeLabel = label(form, 20, 157, 79, arial9(), "Код EEPROM", true, 0);

    codeEdit = std::make_unique<TZOEdit>(form);
    place(*codeEdit, 125, 155, 220, 20, windowBackground, arial9(), 0);
    codeEdit->Text = "0";
    codeEdit->Alignment = 2;
    // Plain text, because the code is no number: one minute with a correction of 0 gives "0000003C
    // 00  8000". ReadOnly bars typing, and the text arrives through workSetText.
    codeEdit->ValueKind = Kind::Text;
    codeEdit->Password = false;
    codeEdit->ReadOnly = true;
    codeEdit->MaxLength = 0;
    codeEdit->ClearOnEnter = true;
    codeEdit->init();

    displayTextBlock = newContainer(platform::parentHandle(form), this, 1, 1);
    codesBlock = newContainer(platform::parentHandle(form), this, 1, 2);

    titleLabel = label(form, 95, 22, 177, arial9Bold(), "Длительность цикла таймера", true, 0);

    durationCable = std::make_unique<TZOCableData>();
    // The wire count and the base have to match durationWires inside codesBlock, which takes the
    // cable apart again by the same indexes.
    durationCable->setWireCount(4);
    durationCable->WireBase = 0;

    recalcHub = std::make_unique<TZOHub>();
    // Inputs 0..3 are the duration fields, 4 the start timer and 5 the correction chain. They
    // share the single output, so whichever of them fires, the same recompute follows.
    recalcHub->InputCount = 6;
    recalcHub->setOutputCount(1);

    startTimer = std::make_unique<TZOTimer>();
    startTimer->setInterval(100);
    startTimer->setEnabled(true);
    // The timer stops itself after one tick. Its stop event goes to input 4 of recalcHub and so
    // gives the first computation without any typing.
    startTimer->setAutoStop(1);
    startTimer->Accumulate = false;

    daysLabel = label(form, 50, 52, 35, arial9(), " дней", true, 0);
    hoursLabel = label(form, 125, 52, 36, arial9(), "часов", true, 0);
    minutesLabel = label(form, 200, 52, 37, arial9(), "минут", true, 0);
    secondsLabel = label(form, 270, 52, 45, arial9(), " секунд", true, 0);

    correctionEdit = numberEdit(form, 123, 120, Kind::Integer, 3);

    correctionLabel = label(form, 20, 122, 95, arial9(), "Коррекция хода", true, 0);
    unitLabel = label(form, 260, 122, 83, arial9(), "секунд в сутки", true, 0);

    // 2.6367 exactly as the double with these bits.
    correctionSecondsMath = multiplier(doubleFromBits(0x400517F62B6AE7D5ull), 1);

    correctionSecondsLabel = label(form, 195, 122, 56, arial9(), "0", false, 1);

    correctionHub = std::make_unique<TZOHub>();
    correctionHub->InputCount = 1;
    correctionHub->setOutputCount(2);

    negateMath = multiplier(-1.0, 0);

    saveButton = std::make_unique<TZOButton>(form);
    place(*saveButton, 15, 190, 330, 20, sansSerif8(), 1);  // the parent's colour
    saveButton->Caption = text("Сохранить HEX код для файла прошивки");
    saveButton->Flat = false;
    saveButton->Default = false;
    saveButton->init();

    lineList = std::make_unique<TZOStrList>();
    lineList->FileName.clear();
    lineList->Strings("");

    fileLinesBlock = newContainer(platform::parentHandle(form), this, 2, 1);
    codeTextBlock = newContainer(platform::parentHandle(form), this, 1, 1);

    saveDialog = std::make_unique<TZOSDialog>();
    saveDialog->Filter = "All|*.*";
    saveDialog->Title = text("Сохранение конфигурации");
    saveDialog->InitialDir = ".";
    saveDialog->FileName = "Config_EEPROM_rori.txt";

    fileNameMemory = std::make_unique<TZOMemory>();

    saveFailedMessage = std::make_unique<TZOMessageBox>();
    saveFailedMessage->Title = text("Сохранение конфигурации");
    saveFailedMessage->Text = text("Не удалось сохранить файл");

    // The links of the window elements, one per row of the scheme's link table; the
    // rows between window-free parts are linkComputation's.
    link<&TZOHub::workIn>(daysEdit->eventChange, recalcHub, 0);
    link<&TZOHub::workIn>(hoursEdit->eventChange, recalcHub, 1);
    link<&TZOHub::workIn>(minutesEdit->eventChange, recalcHub, 2);
    link<&TZOHub::workIn>(secondsEdit->eventChange, recalcHub, 3);
    link<&TZOMultiElement::workInput>(codeEdit->eventChange, codeTextBlock, 0);
    link<&TZOMultiElement::varOutput>(codeEdit->dataText, displayTextBlock, 0);
    link<&TZOEdit::workSetText>(displayTextBlock->eventOutput[0], codeEdit, 0);
    link<&TZOEdit::varValue>(durationCable->dataWire[0], daysEdit, 0);
    link<&TZOEdit::varValue>(durationCable->dataWire[1], hoursEdit, 0);
    link<&TZOEdit::varValue>(durationCable->dataWire[2], minutesEdit, 0);
    link<&TZOEdit::varValue>(durationCable->dataWire[3], secondsEdit, 0);
    link<&TZOHub::workIn>(startTimer->eventStop, recalcHub, 4);
    // The correction runs in a fixed order: negateMath, correctionSecondsMath, correctionHub, and
    // recalcHub last. By the time a recompute begins, negateMath therefore holds the result for
    // the new input; sending the field's change straight to recalcHub would let the recompute meet
    // the previous one.
    link<&TZOMath::workCalc>(correctionEdit->eventChange, negateMath, 0);
    link<&TZOHub::workIn>(correctionSecondsMath->eventResult, correctionHub, 0);
    // Taken from the field and not from negateMath, so the seconds keep the sign the user typed:
    // -4 gives -10.5468.
    link<&TZOEdit::varValue>(correctionSecondsMath->dataOperand1, correctionEdit, 0);
    link<&TZOMath::varResult>(correctionSecondsLabel->dataText, correctionSecondsMath, 0);
    link<&TZOLabel::workSetText>(correctionHub->eventOut[0], correctionSecondsLabel, 0);
    link<&TZOHub::workIn>(correctionHub->eventOut[1], recalcHub, 5);
    link<&TZOMath::workCalc>(negateMath->eventResult, correctionSecondsMath, 0);
    link<&TZOEdit::varValue>(negateMath->dataOperand1, correctionEdit, 0);
    link<&TZOSDialog::workExecute>(saveButton->eventClick, saveDialog, 0);
    // The chosen name is stored, not used at once. fileNameMemory then goes to linkComputation
    // together with lineList, whose failed save opens the message box.
    link<&TZOMemory::workWrite>(saveDialog->eventSelect, fileNameMemory, 0);
    link<&TZOMessageBox::workShow>(lineList->eventSaveFailed, saveFailedMessage, 0);
    // The nine parts have to exist by now, since each pointer is dereferenced here. The call comes
    // before setFactory, so the links between the blocks are made before their sub-schemes are
    // built.
    linkComputation({*displayTextBlock, *codesBlock, *fileLinesBlock, *codeTextBlock,
                     *durationCable, *recalcHub, *negateMath, *lineList, *fileNameMemory});

    // Finishing, in order; each setFactory builds that container's sub-scheme at once.
    finish(*durationFrame);
    finish(*mainForm);
    mainForm->attachFormManager(nullptr);
    mainForm->FollowTarget = nullptr;
    finish(*daysEdit, *hoursEdit, *minutesEdit, *secondsEdit, *codeLabel, *codeEdit);
    displayTextBlock->setFactory(&buildSubScheme<TClassMultiElement_253C8E0>);
    codesBlock->setFactory(&buildSubScheme<TClassMultiElement_253C990>);
    finish(*titleLabel, *daysLabel, *hoursLabel, *minutesLabel, *secondsLabel, *correctionEdit,
           *correctionLabel, *unitLabel, *correctionSecondsLabel, *saveButton);
    fileLinesBlock->setFactory(&buildSubScheme<TClassMultiElement_253CF10>);
    codeTextBlock->setFactory(&buildSubScheme<TClassMultiElement_3E45230>);

    // Tab and Shift+Tab move between the window's tab stops.
    mainForm->tabulate();
}

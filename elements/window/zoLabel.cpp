// The label: caption, the text set from outside, clicks and the hover effect. The
// hover handlers are installed only when an effect is set, so a plain label does
// not touch its font when the pointer passes.
#include "elements/window/zoLabel.h"

TZOLabel::TZOLabel(platform::Control* parentControl) : TZOWin(parentControl) {
    adoptControl(new platform::Label(parentControl));
    label()->onClick = platform::bind<&TZOLabel::clicked>(this);
}

TZOLabel::~TZOLabel() {
    if (!controlGone && control != nullptr) label()->onClick = {};
}

void TZOLabel::AutoSize(bool autoSize) {
    if (!controlGone) label()->setAutoSize(autoSize);
}

void TZOLabel::Alignment(std::uint8_t alignment) {
    if (!controlGone) label()->setAlignment(alignment);
}

void TZOLabel::init() {
    TZOWin::init();
    label()->setText(Caption);
    if (HoverColor != 0 || HoverUnderline) installPointerHandlers();
}

void TZOLabel::mouseEnter() {
    TZOWin::mouseEnter();
    if (controlGone) return;
    if (HoverColor != 0) control->setFontColor(HoverColor);
    if (HoverUnderline) control->setFontStyle(control->font().style | fontUnderline);
}

void TZOLabel::mouseLeave() {
    TZOWin::mouseLeave();
    if (controlGone) return;
    if (HoverColor != 0) control->setFontColor(Font.Color);
    if (HoverUnderline)
        control->setFontStyle(static_cast<std::uint8_t>(control->font().style & ~fontUnderline));
}

void TZOLabel::workSetText(TData& data, std::uint16_t) {
    const TText text = readText(data, dataText, {});
    if (!controlGone) label()->setText(text);
}

void TZOLabel::clicked(platform::Control*) {
    if (ClickSendsCaption)
        fireText(eventClick, label()->text());
    else
        fireEmpty(eventClick);
}

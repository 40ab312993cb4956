// The button creates its control in init (the caption is known by then), makes it
// the default button when asked, lets the caption wrap and then hands the control
// to the window base.
#include "elements/window/zoButton.h"

TZOButton::TZOButton(platform::Control* parentControl) : TZOWin(parentControl) {}

TZOButton::~TZOButton() {
    if (!controlGone && control != nullptr) button()->onClick = {};
}

void TZOButton::init() {
    adoptControl(new platform::Button(ParentControl, Caption));
    button()->onClick = platform::bind<&TZOButton::clicked>(this);
    button()->setDefault(Default);
    button()->setMultiLine(true);
    TZOWin::init();
}

void TZOButton::clicked(platform::Control*) { fireCopy(eventClick, ClickData); }

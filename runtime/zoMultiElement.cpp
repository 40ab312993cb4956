#include "zoMultiElement.h"

#include "zoEditMulti.h"
#include "zoMultiBase.h"

TZOMultiElement::TZOMultiElement(platform::Control* parentControl) : ParentControl(parentControl) {}

TZOMultiElement::~TZOMultiElement() {
    if (boundary != nullptr) delete boundary->scheme;
}

void TZOMultiElement::setFactory(TFactory factory) {
    Factory = factory;
    if (Deferred == 0) ensureBuilt();
}

void TZOMultiElement::ensureBuilt() {
    if (boundary != nullptr) return;
    const bool wasStarted = schemeStarted;
    schemeStarted = false;
    boundary = Factory(this, ParentControl, OwnerScheme);
    if (wasStarted) runStartHandlers();
}

void TZOMultiElement::workInput(TData& data, std::uint16_t index) {
    ensureBuilt();
    fireEvent(boundary->eventInput[index], data);
}

void TZOMultiElement::varOutput(TData& data, std::uint16_t index) {
    ensureBuilt();
    pullOrNoLink(data, boundary->dataOutput[index]);
}

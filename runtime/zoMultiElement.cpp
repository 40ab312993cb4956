#include "zoMultiElement.h"

#include "zoEditMulti.h"
#include "zoMultiBase.h"

TZOMultiElement::TZOMultiElement(TParentHandle parentWindow) : ParentWindow(parentWindow) {}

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
    boundary = Factory(this, ParentWindow, OwnerScheme);
    if (wasStarted) runStartHandlers();
}

void TZOMultiElement::workInput(TData& data, std::uint16_t index) {
    ensureBuilt();
    fireEvent(boundary->eventInput[index], data);
}

void TZOMultiElement::varOutput(TData& data, std::uint16_t index) {
    ensureBuilt();
    pullAcrossBoundaries(data, boundary->dataOutput[index]);
}

namespace {
constexpr THandler containerOutput = &runtime_detail::memberHandler<&TZOMultiElement::varOutput>;
constexpr THandler boundaryInput = &runtime_detail::memberHandler<&TZOEditMulti::varInput>;
}  // namespace

void pullAcrossBoundaries(TData& data, const TPointRec& point) {
    const TPointRec* next = &point;
    if (pullDispatcher == &dispatchPull) {
        for (;;) {
            if (next->handler == boundaryInput) {
                const auto* inner = static_cast<const TZOEditMulti*>(next->target);
                next = &inner->container->dataInput[next->index];
            } else if (next->handler == containerOutput) {
                auto* container = static_cast<TZOMultiElement*>(next->target);
                container->ensureBuilt();
                next = &container->boundary->dataOutput[next->index];
            } else {
                break;
            }
        }
    }
    pullOrNoLink(data, *next);
}

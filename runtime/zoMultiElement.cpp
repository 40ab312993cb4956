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

constexpr THandler containerWork = &runtime_detail::memberHandler<&TZOMultiElement::workInput>;
constexpr THandler containerVar = &runtime_detail::memberHandler<&TZOMultiElement::varOutput>;
constexpr THandler boundaryWork = &runtime_detail::memberHandler<&TZOEditMulti::workOutput>;
constexpr THandler boundaryVar = &runtime_detail::memberHandler<&TZOEditMulti::varInput>;

// The point one crossing further on, as the crossing's handler would go on there
// (building its container first); null when `point` does not cross a boundary.
const TPointRec* beyondCrossing(const TPointRec& point) {
    const THandler handler = point.handler();
    const std::uint16_t index = point.index();
    if (handler == boundaryVar)
        return &static_cast<TZOEditMulti*>(point.target())->container->dataInput[index];
    if (handler == boundaryWork)
        return &static_cast<TZOEditMulti*>(point.target())->container->eventOutput[index];
    if (handler == containerVar || handler == containerWork) {
        auto* container = static_cast<TZOMultiElement*>(point.target());
        container->ensureBuilt();
        return handler == containerVar ? &container->boundary->dataOutput[index]
                                       : &container->boundary->eventInput[index];
    }
    return nullptr;
}

}  // namespace

const TPointRec& runtime_detail::findChainEnd(const TPointRec& point) {
    // A walk that builds a container changes links itself, so it is repeated until
    // one changes none: then nothing on the way can have moved since.
    const TPointRec* end = nullptr;
    std::uint64_t generation = 0;
    do {
        generation = linkGeneration;
        end = &point;
        while (const TPointRec* next = beyondCrossing(*end)) {
            if (next->endGeneration_ == linkGeneration) {
                end = next->end_;  // a point further on knows the rest of the way
                break;
            }
            end = next;
        }
    } while (generation != linkGeneration);
    point.end_ = end;
    point.endGeneration_ =
        pullDispatcher == &dispatchPull ? generation : generation | foundUnderAnotherPull;
    return *end;
}

void pullAcrossBoundaries(TData& data, const TPointRec& point) {
    // The standard pull dispatcher follows the crossings itself (TPointRec::chainEnd);
    // one of another making sees each as a pull of its own.
    pullOrNoLink(data, point);
}

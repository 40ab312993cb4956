// Size limits answered through the form's hook chain; the platform applies the
// answer as the form's minimum and maximum size.
#include "elements/window/zoMinMaxSize.h"

#include "platform/Callback.h"

TZOMinMaxSize::TZOMinMaxSize(platform::Control* formControl)
    : control(formControl),
      controlAlive(formControl->weak()),
      savedHook(formControl->messageHook()) {
    control->setMessageHook(platform::bindMethod<&TZOMinMaxSize::limitSize>(this));
}

TZOMinMaxSize::~TZOMinMaxSize() {
    // Restores the hook found at construction, so an object that hooked the same form later must
    // be destroyed earlier.
    if (controlAlive) control->setMessageHook(savedHook);
}

bool TZOMinMaxSize::limitSize(platform::Message& message, std::intptr_t& result) {
    if (message.kind == platform::msg::getMinMaxInfo && Active && message.payload != nullptr) {
        auto* info = static_cast<platform::MinMaxInfo*>(message.payload);
        // Replaced on every query while Active, even by 0, 0, unlike the sizes below.
        info->maxPosition = MaxPosFromWindow ? platform::Point{control->left(), control->top()}
                                             : platform::Point{MaxLeft, MaxTop};
        // With MinWidth 300 and MinHeight 0, the width stops at 300 and the height keeps the limit
        // already in the query.
        if (MinWidth != 0) info->minTrackSize.x = MinWidth;
        if (MinHeight != 0) info->minTrackSize.y = MinHeight;
        if (MaxWidth != 0) info->maxTrackSize.x = MaxWidth;
        if (MaxHeight != 0) info->maxTrackSize.y = MaxHeight;
    }
    // The earlier hook runs after the limits are filled in, and its answer is returned.
    return platform::callHook(savedHook, message, result) != 0;
}

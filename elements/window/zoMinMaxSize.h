// Size limits of a form: hooks the form control's messages and answers the size
// query with its own limits, so the user can drag the form only between them. It
// is constructed after the form's init, so its hook sees every message of the form
// before the form element does.
#pragma once

#include <cstdint>

#include "platform/Control.h"
#include "platform/Message.h"
#include "runtime/Share.h"

class TZOMinMaxSize : public TObject {
public:
    explicit TZOMinMaxSize(platform::Control* control);
    // Puts the hook it replaced back, unless the form's control is gone.
    ~TZOMinMaxSize() override;

    std::int32_t MinWidth = 0;  // 0: no limit of its own
    std::int32_t MinHeight = 0;
    std::int32_t MaxWidth = 0;
    std::int32_t MaxHeight = 0;
    std::int32_t MaxLeft = 0;
    std::int32_t MaxTop = 0;
    bool Active = false;
    bool MaxPosFromWindow = false;

    // The hook: fills in the size query while Active, and passes every message on.
    bool limitSize(platform::Message& message, std::intptr_t& result);

private:
    platform::Control* control;
    platform::WeakControl controlAlive;
    platform::MessageHook savedHook;
};

// A control as the runtime's opaque parent handle, and back.
#pragma once

#include "platform/Control.h"
#include "runtime/ParentWindow.h"

namespace platform {

inline TParentHandle parentHandle(Control* control) {
    return reinterpret_cast<TParentHandle>(control);
}

inline Control* controlOf(TParentHandle parent) { return reinterpret_cast<Control*>(parent); }

}  // namespace platform

// The window a container's sub-scheme puts its window elements on, opaque to the
// runtime: containers only hand it on to the sub-schemes they build. The platform
// layer makes the handle from its control and back (platform/ParentWindow.h); null
// is no window, as in the headless computation.
#pragma once

struct TParentWindow;  // never defined: the handle is only passed on
using TParentHandle = TParentWindow*;

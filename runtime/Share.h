// The whole dataflow runtime in one include: the value record, the number and text
// rules, points and dispatch, reads, redirects, the start list, fonts and what the
// platform answers. Everything here runs on the GUI thread; nothing locks, nothing
// throws, and nothing allocates except text payloads.
#pragma once

#include "Dispatch.h"
#include "Font.h"
#include "Method.h"
#include "NumberText.h"
#include "Object.h"
#include "PlatformHooks.h"
#include "Read.h"
#include "Redirect.h"
#include "StartHandlers.h"
#include "Text.h"
#include "Value.h"

// Window messages as the elements see them. Every control has one replaceable
// message hook; the layer turns what the toolkit reports (moves, resizes, focus,
// activation, close requests, size queries, posted messages) into a small record
// and hands it to the hook before its own default processing. A hook that replaces
// another keeps the old one and passes every message on to it, so hooks chain.
// Message numbers and record layouts keep the Windows meaning.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Geometry.h"
#include "runtime/Share.h"

namespace platform {

struct Message {
    std::uint32_t kind = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    void* payload = nullptr;  // WindowPos for windowPosChanging, MinMaxInfo for getMinMaxInfo
};

// A hook answers non-zero when it handled the message; the layer then skips its own
// default processing. `result` is the message's answer.
using MessageHook = TMethod<Message&, std::intptr_t&>;

inline std::int32_t callHook(const MessageHook& hook, Message& message, std::intptr_t& result) {
    return callMethodIfAssigned<Message&, std::intptr_t&>(message, result, hook);
}

namespace msg {
inline constexpr std::uint32_t move = 0x0003;      // lParam: x | y << 16 (client origin)
inline constexpr std::uint32_t size = 0x0005;      // lParam: width | height << 16 (client)
inline constexpr std::uint32_t activate = 0x0006;  // wParam: 1 active, 0 inactive
inline constexpr std::uint32_t setFocus = 0x0007;
inline constexpr std::uint32_t killFocus = 0x0008;
inline constexpr std::uint32_t close = 0x0010;              // lParam 0: the user asks
inline constexpr std::uint32_t getMinMaxInfo = 0x0024;      // payload: MinMaxInfo
inline constexpr std::uint32_t windowPosChanging = 0x0046;  // payload: WindowPos
inline constexpr std::uint32_t sysCommand = 0x0112;
// Registered messages get numbers from 0xC000 up, as on Windows.
inline constexpr std::uint32_t firstRegistered = 0xC000;
}  // namespace msg

// wParam of sysCommand: drag the window by its caption.
inline constexpr std::uintptr_t scDragMove = 0xF012;

// Flags of WindowPos.
inline constexpr std::uint32_t swpNoSize = 0x0001;
inline constexpr std::uint32_t swpNoMove = 0x0002;

// A pending change of position and size; a hook may change x, y, cx and cy and the
// layer applies what it finds afterwards. For a form x, y, cx, cy are the outer
// window, for a child control its rectangle in the parent's client area.
struct WindowPos {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::uint32_t flags = 0;
};

// The size query of a form. The layer fills it with its own proposal (no limits:
// a minimum of 0 and a maximum of noSizeLimit) and applies the answer as the form's
// minimum and maximum outer size. Where a maximised window goes is decided by the
// window manager on Linux, so maxSize and maxPosition are asked but not applied.
struct MinMaxInfo {
    Point reserved;
    Point maxSize;
    Point maxPosition;
    Point minTrackSize;
    Point maxTrackSize;
};

inline constexpr std::int32_t noSizeLimit = 16777215;

inline std::intptr_t makeLParam(std::int32_t low, std::int32_t high) {
    const std::uint32_t bits = (static_cast<std::uint32_t>(low) & 0xFFFFu) |
                               ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16);
    return static_cast<std::intptr_t>(static_cast<std::int32_t>(bits));
}

// The same name gives the same number for the life of the process.
std::uint32_t registerMessage(std::string_view name);

// Queues a message for the control with that handle; it reaches the control's hook
// later, from the message loop. A handle of a control that is gone by then, or was
// never known, drops the message. Answers false when the handle is unknown now.
bool postMessage(TWindowHandle window, std::uint32_t kind, std::uintptr_t wParam,
                 std::intptr_t lParam);

}  // namespace platform

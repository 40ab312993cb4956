// A modal message box with one OK button. The call returns when the box is closed.
// Texts are code page 1251; a CR LF or an LF in the text breaks the line.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/Share.h"

namespace platform {

enum class MessageIcon : std::uint8_t { none, information, warning, error };

// owner 0: the box belongs to no window. Starts the toolkit if nothing has yet.
void messageBox(TWindowHandle owner, std::string_view text, std::string_view caption,
                MessageIcon icon = MessageIcon::none);

}  // namespace platform

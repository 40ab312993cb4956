// The message box's rules that are the same on every system: the toolkit is
// started, the owner is the top-level window of the control with that handle, a
// CR LF, a lone CR or a lone LF breaks the line, and while the box is open the
// owner's form (or, without an owner, every form) waits on it.
#include "platform/MessageBox.h"

#include <string>

#include "platform/Application.h"
#include "platform/common/Backend.h"
#include "platform/common/MessageBoxDriver.h"
#include "platform/common/ModalShowing.h"

namespace platform {

namespace {

// Every line break as one LF.
std::string withLineFeeds(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines.push_back(text[i]);
            continue;
        }
        lines.push_back('\n');
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return lines;
}

}  // namespace

void messageBox(TWindowHandle owner, std::string_view text, std::string_view caption,
                MessageIcon icon) {
    Toolkit::ensure();
    const std::unique_ptr<MessageBoxDriver> box = backend::newMessageBoxDriver();
    Control* ownerControl = controlFromHandle(owner);
    const bool owned = ownerControl != nullptr && box->setOwner(*ownerControl);
    const ModalShowing showing(owned ? owner : 0);
    box->run(withLineFeeds(text), caption, icon);
}

}  // namespace platform

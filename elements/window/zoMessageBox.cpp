/*
 * Joins the fixed text and the incoming value, breaking the line only when both have content, and
 * shows a warning box.
 */
#include "elements/window/zoMessageBox.h"

#include "platform/MessageBox.h"

void TZOMessageBox::workShow(TData& data, std::uint16_t) {
    std::string message = Text;
    const TText detail = toText(data);
    if (!detail.empty()) {
        if (!message.empty()) message += "\r\n";
        message += detail;
    }
    platform::messageBox(ownerWindowHandle(), message, Title, platform::MessageIcon::warning);
}

/*
 * Shows the page's message and save dialogs and makes their asynchronous answers look like
 * ordinary blocking calls. A DialogWait registers under a fresh id, the page opens a dialog with
 * that id, and wait() runs a nested loop until a dialogAnswer event or cancelAll() finishes it.
 * Destroying the DialogWait closes the page's dialog, so its scope decides how long the dialog
 * stays. The save driver repeats this until a name is accepted or the user cancels.
 */
#include "platform/web/Dialogs.h"

#include <algorithm>

#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "platform/web/Css.h"
#include "platform/web/Dom.h"

namespace platform::web {

namespace {

// Open dialogs in order of construction. The pointers are not owned; each DialogWait removes
// itself when destroyed.
std::vector<DialogWait*>& openDialogs() {
    static std::vector<DialogWait*> dialogs;
    return dialogs;
}

// "description\tpattern;pattern\n" per file type, for dom.js.
std::string typesText(const std::vector<FileType>& types) {
    std::string text;
    for (const FileType& type : types) {
        std::string patterns;
        for (const std::string& pattern : type.patterns) {
            if (!patterns.empty()) patterns += ';';
            patterns += pattern;
        }
        std::string description = type.description;
        // Tab and newline separate the fields and records, so inside a description they become
        // spaces. Patterns *.txt and *.log under "Text" give "Text\t*.txt;*.log\n".
        std::replace(description.begin(), description.end(), '\t', ' ');
        std::replace(description.begin(), description.end(), '\n', ' ');
        text += description + '\t' + patterns + '\n';
    }
    return text;
}

}  // namespace

DialogWait::DialogWait() : id(newTargetId()) {
    // Registered before the caller opens the dialog, so the answer already has a target.
    registerTarget(id, this);
    openDialogs().push_back(this);
}

DialogWait::~DialogWait() {
    unregisterTarget(id);
    auto& dialogs = openDialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
    ct_dialog_close(id);
}

int DialogWait::wait() {
    // If the answer is already there, no loop is started.
    if (!answered_) loop_.run();
    return answer_;
}

void DialogWait::pageEvent(const PageEvent& event) {
    if (event.kind == PageEventKind::dialogAnswer) finish(event.a);
}

void DialogWait::finish(int answer) {
    // The first answer stands: a cancelAll() after OK does not turn it into a cancel.
    if (answered_) return;
    answered_ = true;
    answer_ = answer;
    loop_.quit();
}

void DialogWait::cancelAll() {
    // Works on a copy, so a change to the open list cannot upset the iteration.
    const std::vector<DialogWait*> dialogs = openDialogs();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) (*it)->finish(0);
}

// The page's dialogs are modal to the whole page, so every form waits on the box.
bool WebMessageBoxDriver::setOwner(Control& owner) {
    // Without a form the owner stays as it was, and the caller learns of it through false.
    if (owner.form() == nullptr) return false;
    owner_ = static_cast<int>(owner.form()->handle());
    return true;
}

void WebMessageBoxDriver::run(std::string_view text, std::string_view caption,
                              MessageIcon icon) {
    DialogWait dialog;
    ct_message_box(dialog.id, pageText(text).c_str(), pageText(caption).c_str(),
                   static_cast<int>(icon), owner_);
    dialog.wait();
}

WebSaveDialogDriver::WebSaveDialogDriver(Control* owner)
    : owner_(owner != nullptr && owner->form() != nullptr ? static_cast<int>(owner->form()->handle())
                                                          : 0),
      serial_(newTargetId()) {}

// Answers the chosen path under downloadFolder, or an empty string when cancelled. A refused name
// brings up a warning and then the dialog again.
std::string WebSaveDialogDriver::run(std::string_view name) {
    std::string preset(name);
    for (;;) {
        std::string chosen;
        {
            // The inner scope closes the save dialog before the refusal box opens.
            DialogWait dialog;
            ct_save_dialog(dialog.id, title_.c_str(), preset.c_str(), typesText(types_).c_str(),
                           owner_, serial_);
            if (dialog.wait() == 0) return {};
            // Must be read while the DialogWait lives, since its destructor closes the dialog
            // under this id.
            chosen = takeString(ct_dialog_value(dialog.id));
        }
        const std::string path = std::string(downloadFolder) + "/" + chosen;
        const std::string refusal = refusalOf(path);
        if (refusal.empty()) {
            // The handler that asked writes the file before it returns to the loop.
            queueTask([path, chosen] { ct_offer_download(path.c_str(), chosen.c_str()); });
            return path;
        }
        // The refusal names what the user typed, which may go beyond the code page: it
        // goes to the page as it is, as the other systems' dialogs show it.
        {
            DialogWait box;
            ct_message_box(box.id, refusal.c_str(), title_.c_str(),
                           static_cast<int>(MessageIcon::warning), owner_);
            box.wait();
        }
        // The refused name is offered again for the user to correct.
        preset = chosen;
    }
}

}  // namespace platform::web

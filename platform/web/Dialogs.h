// The page's own modal dialogs: the message box and the save dialog, each an in-page
// <dialog> shown modally while a nested loop waits for its answer (Events.h). Texts
// are Russian, as everything the program shows.
//
// Saving: the dialog answers a path in the folder /downloads of the program's
// in-memory file system. The program writes the file there by its usual save; once
// the handler that saved has returned to the loop, the file goes to the user, into
// the file the browser's save picker chose where the browser has one, else as a
// download with the chosen name, byte for byte, and leaves the in-memory folder.
#pragma once

#include <string>
#include <vector>

#include "platform/common/MessageBoxDriver.h"
#include "platform/common/SaveDialogDriver.h"
#include "platform/web/Events.h"

namespace platform::web {

// The in-memory folder the save dialog's paths lie in.
inline constexpr const char* downloadFolder = "/downloads";

// One open dialog waiting for its answer.
class DialogWait : public EventTarget {
public:
    DialogWait();
    ~DialogWait() override;
    DialogWait(const DialogWait&) = delete;
    DialogWait& operator=(const DialogWait&) = delete;

    const int id;
    // Runs a nested loop until the dialog answers; 1 OK or Save, 0 cancelled.
    int wait();
    void pageEvent(const PageEvent& event) override;
    // Every open dialog answers "cancelled", innermost first.
    static void cancelAll();

private:
    void finish(int answer);

    WebEventLoop loop_;
    int answer_ = 0;
    bool answered_ = false;
};

class WebMessageBoxDriver : public MessageBoxDriver {
public:
    bool setOwner(Control& owner) override;
    void run(std::string_view text, std::string_view caption, MessageIcon icon) override;

private:
    int owner_ = 0;  // the owning form's handle, for the page to say
};

class WebSaveDialogDriver : public SaveDialogDriver {
public:
    explicit WebSaveDialogDriver(Control* owner);
    void setTitle(std::string_view title) override { title_ = title; }
    // Every path lies in the in-memory folder; the page's own folders are the user's.
    void setFolder(std::string_view) override {}
    void setFileTypes(const std::vector<FileType>& types) override { types_ = types; }
    std::string run(std::string_view name) override;

private:
    std::string title_;  // UTF-8
    std::vector<FileType> types_;
    int owner_ = 0;     // the owning form's handle, for the page to say
    const int serial_;  // the same on every showing of this dialog
};

}  // namespace platform::web

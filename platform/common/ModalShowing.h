// The modal dialogs of the layer that are open now (the save dialog, message boxes,
// forms shown modally), each with the form it is modal to. A form that an open
// dialog is modal to waits on that dialog: a close request from the user or the
// system (the close button, the window menu, the taskbar, another program's
// WM_CLOSE) is refused while the dialog is open, and brings the dialog to the front
// instead. That is the convention of both systems: Windows disables the owner of a
// modal dialog, so the user cannot close it, and Qt passes no window system's close
// request to a window a modal one blocks. Whatever the dialog leads to then stays
// the user's answer. The program's own close (Form::close) and the end of the
// program (Application::closeForTermination, which cancels the dialogs first) are
// no such requests.
#pragma once

#include "runtime/Share.h"

namespace platform {

class Form;

// Marks one modal dialog open for as long as it lives.
class ModalShowing {
public:
    // `owner`: the form the dialog is modal to, or a control on it; 0 for the whole
    // application. `dialog`: the form shown modally, which does not wait on itself;
    // null for the toolkit's own dialogs.
    explicit ModalShowing(TWindowHandle owner, const Form* dialog = nullptr);
    ~ModalShowing();
    ModalShowing(const ModalShowing&) = delete;
    ModalShowing& operator=(const ModalShowing&) = delete;

    // Whether a dialog open now is modal to the form.
    static bool waitedOn(const Form& form);

private:
    TWindowHandle owner_;
    const Form* dialog_;
};

}  // namespace platform

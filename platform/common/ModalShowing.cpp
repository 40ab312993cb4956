/*
 * Keeps one list of the open showings for the whole process: the constructor adds its object, the
 * destructor removes it, and waitedOn searches the list.
 */
#include "platform/common/ModalShowing.h"

#include <algorithm>
#include <vector>

#include "platform/Control.h"
#include "platform/Form.h"

namespace platform {

namespace {

std::vector<const ModalShowing*>& openShowings() {
    static std::vector<const ModalShowing*> showings;
    return showings;
}

}  // namespace

ModalShowing::ModalShowing(TWindowHandle owner, const Form* dialog)
    : owner_(owner), dialog_(dialog) {
    openShowings().push_back(this);
}

ModalShowing::~ModalShowing() {
    auto& showings = openShowings();
    showings.erase(std::remove(showings.begin(), showings.end(), this), showings.end());
}

bool ModalShowing::waitedOn(const Form& form) {
    for (const ModalShowing* showing : openShowings()) {
        // A dialog does not wait on itself, but another entry, such as a message box it owns, can
        // still make it wait.
        if (showing->dialog_ == &form) continue;
        if (showing->owner_ == 0) return true;
        // The owner is looked up now: it may have gone while the dialog was open.
        Control* owner = controlFromHandle(showing->owner_);
        if (owner != nullptr && owner->form() == &form) return true;
    }
    return false;
}

}  // namespace platform

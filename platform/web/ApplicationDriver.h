// The application object's driver on the page: the icon of the forms without one,
// and the page's own modal dialogs cancelled for a termination.
#pragma once

#include "platform/common/ApplicationDriver.h"

namespace platform::web {

class WebApplicationDriver : public ApplicationDriver {
public:
    void setIcon(IconHandle icon) override;
    void cancelToolkitDialogs() override;
};

}  // namespace platform::web

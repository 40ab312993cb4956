// The toolkit session on the page and the application object's driver. The program's
// icons are the site's image files: the resource "ICON0" is the program's icon,
// which the site keeps beside the page (cmake/backends/web.cmake).
#include "platform/Application.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "platform/System.h"
#include "platform/common/FormDriver.h"
#include "platform/web/ApplicationDriver.h"
#include "runtime/PlatformHooks.h"
#include "platform/web/Dialogs.h"
#include "platform/web/Dom.h"
#include "platform/web/FormDriver.h"

namespace platform {

namespace {

bool started = false;

std::int32_t dpiSource() { return screenDpi(); }

TWindowHandle ownerSource() {
    return Application::instance() != nullptr ? Application::instance()->ownerWindow() : 0;
}

void startSession() {
    if (started) return;
    started = true;
    ct_session_start();
    setScreenDpiSource(&dpiSource);
    setOwnerWindowSource(&ownerSource);
}

std::map<IconHandle, std::string>& iconRegistry() {
    static std::map<IconHandle, std::string> icons;
    return icons;
}

}  // namespace

// Each form shows its own icon or, without one, the application's.
void web::WebApplicationDriver::setIcon(IconHandle icon) {
    if (Application* application = Application::instance())
        for (Form* form : application->forms())
            if (form->icon() == 0) dynamic_cast<WebFormDriver&>(form->driver()).setIcon(icon);
}

void web::WebApplicationDriver::cancelToolkitDialogs() { DialogWait::cancelAll(); }

std::string web::iconUrl(IconHandle icon) {
    const auto found = iconRegistry().find(icon);
    return found != iconRegistry().end() ? found->second : std::string();
}

IconHandle loadIconResource(std::string_view name) {
    // The program's one icon, kept by the site as icon-48.png.
    if (name != "ICON0") return 0;
    const IconHandle handle = 0x20004;
    iconRegistry().emplace(handle, "icon-48.png");
    return handle;
}

// ---------------------------------------------------------------------------
// Toolkit

Toolkit::Toolkit(int&, char**) { startSession(); }

// The program has ended: the page says so.
Toolkit::~Toolkit() {
    Application::destroy();
    ct_session_ended();
}

bool Toolkit::exists() { return started; }

void Toolkit::ensure() { startSession(); }

}  // namespace platform

// The program's order of steps. A first parameter of exactly "/ih" (byte for byte)
// shows only the information box; anything else builds the configurator, starts
// it, runs the message loop until the main window is closed and tears the scheme
// down, the main form last.
#include "scheme/Plinto.h"

#include "runtime/CodePage1251.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "scheme/zoMainForm_24D3F90.h"

int runPlinto(std::string_view firstParameter) {
    if (firstParameter == "/ih") {
        platform::messageBox(0, cp1251FromUtf8("Сделано в Plinto."), "Plinto Info");
        return 0;
    }
    mainScheme = new TClassMainForm_24D3F90();
    mainScheme->mainForm->startScheme();
    platform::Application::instance()->run();
    delete mainScheme;
    mainScheme = nullptr;
    return 0;
}

// The program's entry. A first parameter of exactly "/ih" shows only the
// information box; anything else builds the configurator, starts it, runs the
// message loop until the main window is closed and tears the scheme down.
#include <string>

#include "elements/logic/Cp1251.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "scheme/PlintoCommandLine.h"
#include "scheme/zoMainForm_24D3F90.h"

int main(int argc, char** argv) {
    // Read from the arguments as given, before the toolkit takes its own options out.
    const std::string parameter = firstParameter(commandLineFromArguments(argc, argv));

    platform::Toolkit toolkit(argc, argv);
    if (parameter == "/ih") {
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

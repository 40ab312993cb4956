// Draws the real configurator window, after its start-up tick, into a PNG file:
//   configurator_screenshot OUT.png
// Runs on whatever platform Qt is given (offscreen by default), so the README's
// picture comes from the program's own widgets.
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "platform/Application.h"
#include "platform/qt/QtAccess.h"
#include "scheme/zoMainForm_24D3F90.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: configurator_screenshot OUT.png\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Toolkit toolkit(argc, argv);
    auto* scheme = new TClassMainForm_24D3F90();
    scheme->mainForm->startScheme();
    auto* code = qobject_cast<QLineEdit*>(platform::qt::widgetOf(scheme->codeEdit->getControl()));
    const bool computed = QTest::qWaitFor(
        [code] { return code->text() == QStringLiteral("00000000  00  8000"); }, 5000);
    QWidget* window = platform::qt::widgetOf(scheme->mainForm->getControl());
    const bool saved = computed && window->grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
    delete scheme;
    if (!saved) std::fprintf(stderr, "could not draw the window into %s\n", argv[1]);
    return saved ? 0 : 1;
}

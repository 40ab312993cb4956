// The yardstick for start-up time and memory (startup.sh): a Qt Widgets program
// that shows a 375 x 260 window with as many controls as the configurator's main
// window (6 line edits, 9 labels, 1 push button, 1 frame) and nothing else, and
// ends its event loop as soon as the window has been shown, after handling what is
// pending, as the configurator's start-up driver does.
//
// "minimal_window same" shows the configurator's own captions in its fonts at its
// places (Arial 9 and 9 bold and MS Sans Serif 8, 12 and 11 pixels at 96 dpi, drawn
// unshaped as the configurator draws them): what the window's content costs,
// whoever builds it. Without it the controls carry "Label", "Button" and "0" in
// the toolkit's default font.
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "StepLog.h"

namespace {

using steplog::note;

class ShowWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            note("shown");
            // exit, not quit: quit would close the window before its first paint,
            // while the driver's loop ends with the window drawn.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }
};

QFont font(const char* family, int pixels, bool bold) {
    QFont result{QString::fromLatin1(family)};
    result.setPixelSize(pixels);
    result.setBold(bold);
    result.setStyleStrategy(QFont::PreferNoShaping);
    return result;
}

void buildPlain(QWidget& window) {
    new QFrame(&window);
    for (int i = 0; i < 6; ++i) new QLineEdit(QStringLiteral("0"), &window);
    for (int i = 0; i < 9; ++i) new QLabel(QStringLiteral("Label"), &window);
    new QPushButton(QStringLiteral("Button"), &window);
}

// The configurator's window, in its creation order.
void buildSame(QWidget& window) {
    const QFont sansSerif8 = font("MS Sans Serif", 11, false);
    const QFont arial9 = font("Arial", 12, false);
    const QFont arial9Bold = font("Arial", 12, true);
    window.setFont(sansSerif8);
    auto* frame = new QFrame(&window);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setGeometry(15, 15, 330, 90);
    const auto edit = [&](int left, int top, int width) {
        auto* field = new QLineEdit(QStringLiteral("0"), &window);
        field->setFont(arial9);
        field->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        field->setGeometry(left, top, width, 20);
    };
    const auto label = [&](int left, int top, int width, const QFont& labelFont,
                           const char* utf8) {
        auto* caption = new QLabel(QString::fromUtf8(utf8), &window);
        caption->setFont(labelFont);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        caption->setGeometry(left, top, width, 19);
    };
    edit(43, 75, 50);
    edit(118, 75, 50);
    edit(193, 75, 50);
    edit(268, 75, 50);
    label(20, 157, 79, arial9, "Код EEPROM");
    edit(125, 155, 220);
    label(95, 22, 177, arial9Bold, "Длительность цикла таймера");
    label(50, 52, 35, arial9, " дней");
    label(125, 52, 36, arial9, "часов");
    label(200, 52, 37, arial9, "минут");
    label(270, 52, 45, arial9, " секунд");
    edit(123, 120, 50);
    label(20, 122, 95, arial9, "Коррекция хода");
    label(260, 122, 83, arial9, "секунд в сутки");
    label(195, 122, 56, arial9, "0");
    auto* button = new QPushButton(QString::fromUtf8("Сохранить HEX код для файла прошивки"),
                                   &window);
    button->setGeometry(15, 190, 330, 20);
}

}  // namespace

int main(int argc, char** argv) {
    const bool same = argc > 1 && std::strcmp(argv[1], "same") == 0;
    QApplication application(argc, argv);
    note("toolkit");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Window"));
    window.resize(375, 260);
    if (same)
        buildSame(window);
    else
        buildPlain(window);
    note("built");
    ShowWatch watch;
    window.installEventFilter(&watch);
    window.show();
    const int code = QApplication::exec();
    note("ended");
    return code;
}

// The toolkit session (one QApplication per process) and the application object.
// Qt has no separate window that stands for the program on the taskbar: the
// object keeps caption, position, width and visibility as set, gives its icon to
// every window (QApplication::setWindowIcon), drops the taskbar entry by making
// the main form a tool window, and answers the session manager's commit request
// through its end-of-session handler.
#include "platform/Application.h"

#include <png.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QResource>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTranslator>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/System.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/ApplicationDriver.h"
#include "platform/qt/WidgetDriver.h"

namespace platform {

namespace {

QApplication* toolkitApplication = nullptr;  // the QApplication this layer made

std::int32_t dpiSource() { return screenDpi(); }

TWindowHandle ownerSource() {
    return Application::instance() != nullptr ? Application::instance()->ownerWindow() : 0;
}

// Every text the program shows is Russian, so the toolkit's own texts (the file
// dialog's buttons and its overwrite question, a message box's OK) are too, whatever
// the user's locale. Without the translation files Qt's English texts stay.
void loadToolkitTranslation(QCoreApplication* application) {
    auto* translator = new QTranslator(application);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void startSession() {
    QApplication::setQuitOnLastWindowClosed(false);
    installAccessibility();
    setScreenDpiSource(&dpiSource);
    setOwnerWindowSource(&ownerSource);
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr) return;
    loadToolkitTranslation(application);
    QObject::connect(application, &QGuiApplication::commitDataRequest, application,
                     [](QSessionManager& manager) {
                         if (Application* object = Application::instance();
                             object != nullptr && !object->queryEndSession())
                             manager.cancel();
                     });
}

std::map<IconHandle, QIcon>& iconRegistry() {
    static std::map<IconHandle, QIcon> icons;
    return icons;
}

}  // namespace

IconHandle registerIcon(const QIcon& icon) {
    if (icon.isNull()) return 0;
    const IconHandle handle = 0x20000 + iconRegistry().size() * 4 + 4;
    iconRegistry().emplace(handle, icon);
    return handle;
}

QIcon iconFromHandle(IconHandle icon) {
    const auto found = iconRegistry().find(icon);
    return found != iconRegistry().end() ? found->second : QIcon();
}

namespace {

// An 8-bit RGBA PNG of the resources, decoded by libpng into the image Qt's own
// reader would give. Qt's reader first loads every image format plugin (GIF, ICO,
// JPEG with the JPEG library) to ask whether one of them wants the file, which at
// start-up costs more than decoding the icon. A null image for any other kind of
// PNG (palette, grey, 16 bits, a colour space other than sRGB): Qt's reader does it.
QImage decodePlainPng(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid() || resource.data() == nullptr) return QImage();
    const QByteArray data = resource.uncompressedData();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, data.constData(),
                                         static_cast<std::size_t>(data.size())) == 0)
        return QImage();
    if (png.format != PNG_FORMAT_RGBA || (png.flags & PNG_IMAGE_FLAG_COLORSPACE_NOT_sRGB) != 0 ||
        png.width == 0 || png.height == 0 || png.width > 4096 || png.height > 4096) {
        png_image_free(&png);
        return QImage();
    }
    // QImage::Format_ARGB32 keeps 0xAARRGGBB words: B, G, R, A in memory on a
    // little-endian machine.
    png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
    if (image.isNull() ||
        png_image_finish_read(&png, nullptr, image.bits(),
                              static_cast<png_int_32>(image.bytesPerLine()), nullptr) == 0) {
        png_image_free(&png);
        return QImage();
    }
    return image;
}

QIcon iconFromResource(const QString& path) {
    if (path.endsWith(QLatin1String(".png"))) {
        const QImage image = decodePlainPng(path);
        if (!image.isNull()) return QIcon(QPixmap::fromImage(image));
    }
    return QIcon(path);
}

}  // namespace

IconHandle loadIconResource(std::string_view name) {
    static std::map<std::string, IconHandle, std::less<>> loaded;
    const auto found = loaded.find(name);
    if (found != loaded.end()) return found->second;
    const QString base = QStringLiteral(":/icons/") +
                         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    IconHandle handle = 0;
    for (const char* suffix : {".png", ".ico", ".svg", ""}) {
        const QString path = base + QLatin1String(suffix);
        if (QFile::exists(path)) {
            handle = registerIcon(iconFromResource(path));
            break;
        }
    }
    loaded.emplace(std::string(name), handle);
    return handle;
}

// ---------------------------------------------------------------------------
// Toolkit

Toolkit::Toolkit(int& argc, char** argv) {
    if (QCoreApplication::instance() == nullptr) toolkitApplication = new QApplication(argc, argv);
    startSession();
}

Toolkit::~Toolkit() {
    Application::destroy();
    delete toolkitApplication;
    toolkitApplication = nullptr;
}

bool Toolkit::exists() { return QCoreApplication::instance() != nullptr; }

void Toolkit::ensure() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "cycle-timer";
    static char* argv[] = {name, nullptr};
    toolkitApplication = new QApplication(argc, argv);
    startSession();
}

// ---------------------------------------------------------------------------
// The application object's driver

// While the application object exists, a termination signal (the session ending, kill,
// Ctrl+C in a terminal) is handled as Application::closeForTermination says; the
// operating-system seam catches it and wakes this loop (a signal that comes before
// the loop runs is handled as soon as it does).
qt::QtApplicationDriver::QtApplicationDriver(Application& application) {
    if (!signals_.active()) return;
    notifier_ =
        std::make_unique<QSocketNotifier>(signals_.wakeDescriptor(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, &application] {
        signals_.take();
        application.closeForTermination();
    });
}

void qt::QtApplicationDriver::setIcon(IconHandle icon) {
    QApplication::setWindowIcon(iconFromHandle(icon));
}

// Rejects the toolkit's own modal dialogs (the file dialog, message boxes) from
// the top of the modal stack down. Each leaves its nested loop as soon as the
// handler that called this returns, answering "cancelled".
void qt::QtApplicationDriver::cancelToolkitDialogs() {
    QWidget* last = nullptr;
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        if (dialog == last) break;  // one that refuses to go must not stall the shut-down
        last = dialog;
        dialog->reject();
    }
}

}  // namespace platform

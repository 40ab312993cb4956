// The save dialog on Qt's own QFileDialog (not the desktop's), kept and reused, so
// it behaves the same everywhere and tests can drive it. Qt asks before an
// existing file is replaced but does not check that the chosen file's folder
// exists; the dialog does that itself before it accepts. The system's texts are
// single-byte, so a path with a character the code page lacks would name another
// file: such a path is refused in the dialog as well, naming the folder or the
// file name that holds the character. Windows reads "*.*" as every file while Qt
// would want a dot in the name, so "*.*" becomes "*".
#include "platform/SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/common/ModalShowing.h"
#include "platform/qt/WidgetDriver.h"

namespace platform {

namespace {

// True when the code page holds every character of `text`.
bool writable(const QString& text) { return fromCp1251(toCp1251(text)) == text; }

class FileDialog : public QFileDialog {
public:
    explicit FileDialog(QWidget* parent) : QFileDialog(parent) {}

    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QString path = files.first();
            const QFileInfo info(path);
            if (!info.isDir()) {
                if (!writable(path)) {
                    refuse(unwritableText(info));
                    return;
                }
                if (!QFileInfo(info.absolutePath()).isDir()) {
                    refuse(QStringLiteral("Папка не найдена:\n%1\nПроверьте путь.")
                               .arg(QDir::toNativeSeparators(info.absolutePath())));
                    return;
                }
            }
        }
        QFileDialog::accept();
    }

private:
    // Names the outermost part of the path the code page cannot hold: a folder on
    // the way, else the file name itself.
    static QString unwritableText(const QFileInfo& info) {
        const QString folder = info.absolutePath();
        QString reached;
        for (const QString& part : folder.split(QLatin1Char('/'))) {
            reached += part;
            if (!writable(part)) {
                return QStringLiteral(
                           "Имя папки «%1» содержит знаки, которые программа не может "
                           "записать:\n%2\nВыберите другую папку.")
                    .arg(part, QDir::toNativeSeparators(reached.isEmpty() ? QStringLiteral("/")
                                                                          : reached));
            }
            reached += QLatin1Char('/');
        }
        return QStringLiteral(
                   "Имя файла «%1» содержит знаки, которые программа не может записать.\n"
                   "Выберите другое имя.")
            .arg(info.fileName());
    }

    void refuse(const QString& text) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

// "Text|*.txt;*.log|All|*.*" as Qt's name filters, "Text (*.txt *.log)" and so on.
QStringList nameFilters(std::string_view filter) {
    QStringList result;
    if (filter.empty()) return result;
    const QStringList parts = fromCp1251(filter).split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
            if (!pattern.isEmpty()) patterns << pattern;
        }
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        result << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QStringLiteral(")");
    }
    return result;
}

QString absoluteFolder(std::string_view folder) {
    if (folder.empty()) return QDir::currentPath();
    return QDir(fromCp1251(folder)).absolutePath();
}

}  // namespace

class SaveDialog::Native {
public:
    std::string title;
    std::string initialDir;
    std::string filter;
    std::string fileName;
    TWindowHandle owner = 0;
    TWindowHandle madeOwner = 0;  // the owner the dialog was made with
    QPointer<FileDialog> dialog;

    ~Native() {
        if (dialog != nullptr) delete dialog.data();
    }

    FileDialog* ensureDialog() {
        if (dialog != nullptr) return dialog;
        QWidget* parent = nullptr;
        madeOwner = owner;
        if (Control* control = controlFromHandle(owner)) {
            if (QWidget* widget = qt::widgetOfDriver(*control)) parent = widget->window();
        }
        auto* made = new FileDialog(parent);
        made->setObjectName(QStringLiteral("saveDialog"));
        made->setOption(QFileDialog::DontUseNativeDialog, true);
        made->setOption(QFileDialog::HideNameFilterDetails, true);
        made->setAcceptMode(QFileDialog::AcceptSave);
        made->setFileMode(QFileDialog::AnyFile);
        made->setDefaultSuffix(QString());
        made->setWindowTitle(fromCp1251(title));
        made->setDirectory(absoluteFolder(initialDir));
        const QStringList filters = nameFilters(filter);
        if (!filters.isEmpty()) made->setNameFilters(filters);
        dialog = made;
        return made;
    }

    void showName(FileDialog* d) {
        if (!fileName.empty()) {
            d->selectFile(fromCp1251(fileName));
        } else if (auto* field = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            field->clear();
        }
    }
};

SaveDialog::SaveDialog() : native_(std::make_unique<Native>()) {}

SaveDialog::~SaveDialog() = default;

void SaveDialog::setTitle(std::string_view title) {
    native_->title = title;
    if (native_->dialog != nullptr) native_->dialog->setWindowTitle(fromCp1251(title));
}

void SaveDialog::setInitialDir(std::string_view folder) {
    native_->initialDir = folder;
    if (native_->dialog != nullptr) native_->dialog->setDirectory(absoluteFolder(folder));
}

void SaveDialog::setFilter(std::string_view filter) {
    native_->filter = filter;
    if (native_->dialog != nullptr) native_->dialog->setNameFilters(nameFilters(filter));
}

void SaveDialog::setOwner(TWindowHandle owner) { native_->owner = owner; }

void SaveDialog::setFileName(std::string_view name) { native_->fileName = name; }

bool SaveDialog::execute() {
    Toolkit::ensure();
    FileDialog* dialog = native_->ensureDialog();
    native_->showName(dialog);
    int result = QDialog::Rejected;
    {
        const ModalShowing showing(native_->madeOwner);
        result = dialog->exec();
    }
    // The owner window, and the dialog with it, may have gone meanwhile.
    if (native_->dialog == nullptr || result != QDialog::Accepted) return false;
    const QStringList files = native_->dialog->selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return false;
    fileName_ = toCp1251(files.first());
    return true;
}

}  // namespace platform

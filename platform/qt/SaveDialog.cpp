// The save dialog on Qt's own QFileDialog (not the desktop's), kept and reused, so
// it behaves the same everywhere and tests can drive it. Qt asks before an
// existing file is replaced; which chosen path is refused (a folder that does not
// exist, a character the code page lacks) the common code says, and the dialog
// shows the refusal itself before it accepts. Windows reads "*.*" as every file
// while Qt would want a dot in the name, so "*.*" becomes "*".
#include "platform/qt/SaveDialog.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/qt/WidgetDriver.h"

namespace platform::qt {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The file types as Qt's name filters, "Text (*.txt *.log)" and so on.
QStringList nameFilters(const std::vector<FileType>& types) {
    QStringList result;
    for (const FileType& type : types) {
        QStringList patterns;
        for (const std::string& pattern : type.patterns)
            patterns << (pattern == "*.*" ? QStringLiteral("*") : fromUtf8(pattern));
        result << fromUtf8(type.description) + QStringLiteral(" (") +
                      patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
    }
    return result;
}

}  // namespace

class FileDialog : public QFileDialog {
public:
    explicit FileDialog(QWidget* parent) : QFileDialog(parent) {}

    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const std::string refusal = refusalOf(files.first().toStdString());
            if (!refusal.empty()) {
                QMessageBox box(QMessageBox::Warning, windowTitle(), fromUtf8(refusal),
                                QMessageBox::Ok, this);
                box.setTextFormat(Qt::PlainText);
                box.exec();
                return;
            }
        }
        QFileDialog::accept();
    }
};

QtSaveDialogDriver::QtSaveDialogDriver(Control* owner) {
    if (owner != nullptr) owner_ = owner->weak();
}

QtSaveDialogDriver::~QtSaveDialogDriver() {
    if (dialog_ != nullptr) delete dialog_.data();
}

FileDialog* QtSaveDialogDriver::dialog() {
    if (dialog_ != nullptr) return dialog_;
    QWidget* parent = nullptr;
    if (Control* owner = owner_.get()) {
        if (QWidget* widget = widgetOfDriver(*owner)) parent = widget->window();
    }
    auto* made = new FileDialog(parent);
    made->setObjectName(QStringLiteral("saveDialog"));
    made->setOption(QFileDialog::DontUseNativeDialog, true);
    made->setOption(QFileDialog::HideNameFilterDetails, true);
    made->setAcceptMode(QFileDialog::AcceptSave);
    made->setFileMode(QFileDialog::AnyFile);
    made->setDefaultSuffix(QString());
    made->setWindowTitle(title_);
    made->setDirectory(folder_);
    // A dialog never given a list keeps Qt's own.
    if (!filters_.isEmpty()) made->setNameFilters(filters_);
    dialog_ = made;
    return made;
}

void QtSaveDialogDriver::setTitle(std::string_view title) {
    title_ = fromUtf8(title);
    if (dialog_ != nullptr) dialog_->setWindowTitle(title_);
}

void QtSaveDialogDriver::setFolder(std::string_view folder) {
    folder_ = fromUtf8(folder);
    if (dialog_ != nullptr) dialog_->setDirectory(folder_);
}

void QtSaveDialogDriver::setFileTypes(const std::vector<FileType>& types) {
    filters_ = nameFilters(types);
    if (dialog_ != nullptr) dialog_->setNameFilters(filters_);
}

std::string QtSaveDialogDriver::run(std::string_view name) {
    FileDialog* shown = dialog();
    if (!name.empty()) {
        shown->selectFile(fromUtf8(name));
    } else if (auto* field = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        field->clear();
    }
    const int result = shown->exec();
    // The owner window, and the dialog with it, may have gone meanwhile.
    if (dialog_ == nullptr || result != QDialog::Accepted) return {};
    const QStringList files = dialog_->selectedFiles();
    if (files.isEmpty()) return {};
    return files.first().toStdString();
}

}  // namespace platform::qt

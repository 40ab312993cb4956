// The save dialog on Qt's own QFileDialog (SaveDialog.cpp says why).
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/Control.h"
#include "platform/common/SaveDialogDriver.h"

namespace platform::qt {

class FileDialog;

class QtSaveDialogDriver : public SaveDialogDriver {
public:
    explicit QtSaveDialogDriver(Control* owner);
    ~QtSaveDialogDriver() override;
    QtSaveDialogDriver(const QtSaveDialogDriver&) = delete;
    QtSaveDialogDriver& operator=(const QtSaveDialogDriver&) = delete;

    void setTitle(std::string_view title) override;
    void setFolder(std::string_view folder) override;
    void setFileTypes(const std::vector<FileType>& types) override;
    std::string run(std::string_view name) override;

private:
    // The dialog, made again when it went with its owner's window.
    FileDialog* dialog();

    WeakControl owner_;
    QPointer<FileDialog> dialog_;
    QString title_;
    QString folder_;
    QStringList filters_;
};

}  // namespace platform::qt

// The modal save-file dialog. One object is kept and shown again and again: it
// remembers the folder it was last in and the file type last chosen. It asks
// before an existing file is chosen, refuses a name whose folder does not exist,
// accepts names of files that do not exist yet and appends no suffix of its own.
// Texts and the path are code page 1251.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/Share.h"

namespace platform {

class SaveDialogDriver;

class SaveDialog {
public:
    SaveDialog();
    ~SaveDialog();
    SaveDialog(const SaveDialog&) = delete;
    SaveDialog& operator=(const SaveDialog&) = delete;

    void setTitle(std::string_view title);
    // The folder of the first showing; "." or empty is the process's current folder.
    void setInitialDir(std::string_view folder);
    // Descriptions and patterns, all separated by "|": "Text|*.txt|All|*.*". Several
    // patterns of one entry are separated by ";". An empty text gives no list.
    void setFilter(std::string_view filter);
    // The window the dialog is modal to; 0 for none. Taken when the dialog is made,
    // that is at the first execute.
    void setOwner(TWindowHandle owner);
    // The name shown in the name field at the next execute; empty clears the field.
    void setFileName(std::string_view name);

    // Shows the dialog and waits; true when the user chose a file.
    bool execute();
    // The full path of the chosen file (folder and name).
    std::string fileName() const { return fileName_; }

private:
    std::unique_ptr<SaveDialogDriver> driver_;  // made at the first execute
    std::string title_;
    std::string initialDir_;
    std::string filter_;
    std::string presetName_;
    std::string fileName_;
    TWindowHandle owner_ = 0;
    TWindowHandle madeOwner_ = 0;  // the owner the dialog was made with
};

}  // namespace platform

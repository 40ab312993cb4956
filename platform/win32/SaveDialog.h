// The save dialog on the system's common dialog, GetSaveFileNameW (SaveDialog.cpp).
#pragma once

#include <windows.h>

#include <string>

#include "platform/Control.h"
#include "platform/common/SaveDialogDriver.h"

namespace platform::win32 {

class Win32SaveDialogDriver : public SaveDialogDriver {
public:
    explicit Win32SaveDialogDriver(Control* owner);

    void setTitle(std::string_view title) override;
    void setFolder(std::string_view folder) override;
    void setFileTypes(const std::vector<FileType>& types) override;
    std::string run(std::string_view name) override;

    // The user picked the file type with that number (1 the first) in a showing.
    void typeChosen(DWORD index) { typeIndex_ = index; }

private:
    HWND ownerWindow_ = nullptr;
    std::wstring title_;
    std::wstring folder_;  // the next showing's initial folder
    std::wstring filter_;  // descriptions and patterns separated by NUL, ending in two
    DWORD typeIndex_ = 1;
};

}  // namespace platform::win32

// The save dialog element: shows the platform's modal save-file dialog and reports
// the full path the user chose through eventSelect, or that the user cancelled
// through eventCancel. The dialog is made at the first workExecute, with the
// caption, folder, file types and owner window of that moment, and reused after
// that, so it remembers its folder and the file type last chosen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/SaveDialog.h"
#include "runtime/Share.h"

class TZOSDialog : public TObject {
public:
    TZOSDialog();
    ~TZOSDialog() override;

    std::string InitialDir;  // "." is the process's current folder
    std::string Filter;      // descriptions and patterns, all separated by "|"
    std::string Title;
    std::string FileName;   // the preset name when dataFileName gives nothing
    TPointRec eventSelect;  // the chosen full path, as text
    TPointRec eventCancel;  // an empty value
    TPointRec dataFileName;

    // The name field shows dataFileName's text, else FileName, else the incoming
    // value's, cut to 261 characters. Every way the dialog ends without a chosen
    // file counts as a cancel.
    void workExecute(TData& data, std::uint16_t index);

    // The longest name the name field takes.
    static constexpr std::size_t nameFieldLength = 261;

private:
    std::unique_ptr<platform::SaveDialog> dialog;
};

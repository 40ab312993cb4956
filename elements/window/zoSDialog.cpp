// The save dialog element. The result is handed on with a redirect, so the chosen
// path travels on in the record workExecute was called with.
#include "elements/window/zoSDialog.h"

TZOSDialog::TZOSDialog() = default;

TZOSDialog::~TZOSDialog() = default;

void TZOSDialog::workExecute(TData& data, std::uint16_t) {
    if (!dialog) {
        dialog = std::make_unique<platform::SaveDialog>();
        dialog->setTitle(Title);
        dialog->setInitialDir(InitialDir);
        dialog->setFilter(Filter);
        dialog->setOwner(ownerWindowHandle());
    }
    std::string name = readText(data, dataFileName, FileName).str();
    if (name.size() > nameFieldLength) name.resize(nameFieldLength);
    dialog->setFileName(name);
    if (dialog->execute())
        redirectText(data, eventSelect, dialog->fileName());
    else
        redirectEmpty(data, eventCancel);
}

// What a backend implements for the save dialog: the system's dialog, kept and
// shown again and again, which remembers the folder it was in and the file type
// chosen last, asks before an existing file is replaced and appends no suffix.
// Texts and paths are UTF-8 here, since a path the user reaches may hold
// characters beyond the code page. What the common code decides (the file types
// of the filter text, the initial folder, which path is refused and why) comes
// from platform/common/SaveDialog.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One entry of the file type list: "Text" with "*.txt" and "*.log". The patterns
// keep the Windows meaning: "*.*" is every file.
struct FileType {
    std::string description;
    std::vector<std::string> patterns;  // never empty
    friend bool operator==(const FileType&, const FileType&) = default;
};

class SaveDialogDriver {
public:
    virtual ~SaveDialogDriver() = default;

    virtual void setTitle(std::string_view title) = 0;
    // The folder of the next showing, as a full path.
    virtual void setFolder(std::string_view folder) = 0;
    // The list of file types; the first is chosen. An empty list offers none.
    virtual void setFileTypes(const std::vector<FileType>& types) = 0;
    // Shows the dialog modally with `name` in the name field (empty: the field is
    // empty) and waits. Answers the full path of the chosen file, or empty when
    // the user cancelled or the dialog went with its owner. Before the dialog
    // takes a path it asks refusalOf and, for a refusal, shows its text in a
    // warning box and goes on choosing.
    virtual std::string run(std::string_view name) = 0;
};

// "Text|*.txt;*.log|All|*.*" as its file types: descriptions and patterns
// alternate, several patterns of one entry separated by ";". Blanks around a
// pattern go; an entry without a pattern lists every file ("*"); a description
// without patterns at the end is dropped.
std::vector<FileType> fileTypesOf(std::string_view filter);

// Why the dialog must not take the chosen path (UTF-8, lines separated by "\n"),
// or empty when it may. A folder is no choice: the dialog opens it. A path with a
// character the code page lacks would name another file, so it is refused naming
// the outermost part at fault: a folder on the way, else the file name. A path
// whose folder does not exist is refused naming the folder.
std::string refusalOf(std::string_view path);

}  // namespace platform

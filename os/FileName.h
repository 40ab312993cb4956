// File names in the form the operating system's file functions take them. Inside,
// the system's texts are code page 1251 bytes; a name crosses to the file system
// here: as UTF-8 on POSIX, as UTF-16 on Windows (the wide-character functions), so
// a Cyrillic name opens the same file whatever the system's own code page is.
#pragma once

#include <string>
#include <string_view>

namespace os {

#ifdef _WIN32
using FileNameChar = wchar_t;
#else
using FileNameChar = char;
#endif
using FileName = std::basic_string<FileNameChar>;

// Each byte through the project's one code page 1251 converter, as every other
// text of the system crosses its edge. A NUL stays a NUL; the file functions
// refuse such names.
FileName fileNameFromCp1251(std::string_view cp1251);

// A name as a command line gives it. On POSIX the bytes are the name, whatever
// their encoding; on Windows the text is the UTF-8 form of the wide command line
// (see Utf16.h), turned back into the exact UTF-16 name.
FileName fileNameFromUtf8(std::string_view utf8);

// The name for messages: UTF-8 on Windows, the bytes unchanged on POSIX.
std::string utf8FromFileName(const FileName& name);

// A name in a command line's form (the program's path, ProgramPath.h) as code page
// 1251 text: on Windows each character through the one converter, a character the
// code page lacks becoming "?"; on POSIX the bytes unchanged. Known debt: a POSIX
// name outside ASCII is then UTF-8 where code page 1251 is meant.
std::string cp1251FromSystemName(std::string_view name);

// The characters that end a folder's name in a path: "/" on POSIX, a backslash and "/" on
// Windows.
std::string_view pathSeparators();

}  // namespace os

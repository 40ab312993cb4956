// The Windows programs' resources as Windows itself reads them: the icon group "ICON0"
// that the window loads (every size decodes to an icon of that size), the version
// information Explorer shows (the project's version, an English and a Russian
// description), and the manifest read into an activation context (run level,
// supported systems, scaling, common controls 6), for each program as built.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ProgramsWithResources.h"

// The program's file name in test names and messages.
void PrintTo(const ProgramWithResources& program, std::ostream* out) { *out << program.fileName; }

namespace {

// Wine shows the Linux root as drive Z:.
std::wstring windowsPath(const char* linuxPath) {
    // "/build/a.exe" becomes "Z:\build\a.exe". The input has to be an absolute path, and since
    // each byte becomes one wide character, an ASCII one.
    std::wstring path = L"Z:";
    for (const char* c = linuxPath; *c != '\0'; ++c) path += *c == '/' ? L'\\' : wchar_t(*c);
    return path;
}

class ProgramResourcesTest : public testing::TestWithParam<ProgramWithResources> {
protected:
    // The string is returned by value, so a pointer into it lasts only for the full expression; a
    // caller that keeps the pointer longer must store the string first.
    std::wstring path() const { return windowsPath(GetParam().linuxPath); }
};

// unique_ptr does not call its deleter for null, so a failed load never reaches FreeLibrary.
struct ModuleCloser {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser>;

// An icon group entry as stored in the resource (GRPICONDIRENTRY, packed).
#pragma pack(push, 2)
struct GroupIconEntry {
    // Packed to 2, the fields take 14 bytes. Natural alignment would pad the entry to 16, and both
    // the group's size check and the step from entry to entry would go wrong.
    BYTE width, height, colourCount, reserved;
    WORD planes, bitCount;
    DWORD bytesInResource;
    WORD id;
};
// Six bytes, followed directly by `count` entries.
struct GroupIconHeader {
    WORD reserved, type, count;
};
#pragma pack(pop)

// The bytes lie in the loaded module and are not owned, so they are valid only while the module
// stays loaded. Null means the resource was not found.
struct Resource {
    const BYTE* bytes = nullptr;
    DWORD size = 0;
};

// Name and type may each be a string or a number wrapped by MAKEINTRESOURCEW; the icon test uses
// both forms.
Resource findResource(HMODULE module, const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr) return {};
    return {static_cast<const BYTE*>(LockResource(LoadResource(module, found))),
            SizeofResource(module, found)};
}

// The alpha of the pixel at (x, y), counted from the top-left corner.
int alphaAt(HBITMAP bitmap, int size, int x, int y) {
    // The bitmap is converted to 32-bit pixels whatever its own layout is. A result of -1 means
    // the pixels could not be read, which matches neither of the expected values 0 and 255.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so exactly size * size elements hold the picture.
    std::vector<DWORD> pixels(size_t(size) * size);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, size, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // GetDIBits returns the number of rows it copied, and anything short of all of them counts as
    // a failure.
    if (rows != size) return -1;
    // Alpha is the top byte of each pixel: 0xFF336699 >> 24 gives 255. Row y starts at y * size
    // because the rows run from the top.
    return int(pixels[size_t(y) * size + x] >> 24);
}

TEST_P(ProgramResourcesTest, TheIconGroupHoldsEverySizeAsAnIconOfThatSize) {
    // The file is mapped as data only: its resources can be read, but none of its code runs.
    Module module(LoadLibraryExW(path().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_TRUE(module) << "cannot load " << GetParam().linuxPath << ": " << GetLastError();
    // Type 14 is an icon group and type 3, used in the loop, a single image. The group is found by
    // name, its images by the number each entry holds.
    const Resource group = findResource(module.get(), L"ICON0", MAKEINTRESOURCEW(14));
    ASSERT_NE(group.bytes, nullptr) << "no icon group ICON0";
    ASSERT_GE(group.size, sizeof(GroupIconHeader));
    GroupIconHeader header;
    // The bytes are copied into a local structure, so nothing depends on how the resource is
    // aligned in memory.
    std::copy_n(group.bytes, sizeof header, reinterpret_cast<BYTE*>(&header));
    ASSERT_EQ(header.type, 1);
    // The group must hold its header and entries and nothing more: for five images, 6 + 5 * 14 =
    // 76 bytes. This also keeps the reads in the loop within the resource.
    ASSERT_EQ(group.size, sizeof header + header.count * sizeof(GroupIconEntry));

    std::set<int> sizes;
    for (int i = 0; i < header.count; ++i) {
        GroupIconEntry entry;
        std::copy_n(group.bytes + sizeof header + i * sizeof entry, sizeof entry,
                    reinterpret_cast<BYTE*>(&entry));
        // A byte cannot hold 256, so the format writes that size as 0.
        const int size = entry.width == 0 ? 256 : entry.width;
        SCOPED_TRACE(size);
        sizes.insert(size);
        EXPECT_EQ(entry.height, entry.width);
        EXPECT_EQ(entry.bitCount, 32);
        const Resource image =
            findResource(module.get(), MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));
        ASSERT_NE(image.bytes, nullptr) << "the group names image " << entry.id;
        EXPECT_EQ(image.size, entry.bytesInResource);

        // Windows decodes the image (a bitmap, or PNG for the largest) into an icon.
        HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(image.bytes), image.size, TRUE,
                                              0x00030000, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO parts{};
        // GetIconInfo makes new bitmaps for the caller, so they are deleted at the end of the pass
        // in addition to the icon.
        ASSERT_TRUE(GetIconInfo(icon, &parts));
        BITMAP colour{};
        ASSERT_NE(parts.hbmColor, nullptr);
        GetObjectW(parts.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        // A round dial: transparent corners, an opaque middle.
        EXPECT_EQ(alphaAt(parts.hbmColor, size, 0, 0), 0);
        EXPECT_EQ(alphaAt(parts.hbmColor, size, size - 1, size - 1), 0);
        EXPECT_EQ(alphaAt(parts.hbmColor, size, size / 2, size / 2), 255);
        DeleteObject(parts.hbmColor);
        DeleteObject(parts.hbmMask);
        DestroyIcon(icon);
    }
    // A set drops duplicates and order, so this fixes which sizes exist, not how often or in what
    // order they are listed.
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));
}

// One value of the version information's string table of one language.
std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* language,
                           const wchar_t* name) {
    // For the English product name the key is "\StringFileInfo\040904B0\ProductName".
    const std::wstring key = std::wstring(L"\\StringFileInfo\\") + language + L"\\" + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
        value == nullptr)
        return L"(none)";
    // The value points into `info`, so it is copied out. wcsnlen stops at the terminating null,
    // which the reported length can include, and never reads past that length.
    return std::wstring(value, wcsnlen(value, length));
}

TEST_P(ProgramResourcesTest, TheVersionInformationNamesTheProgramAndTheProjectsVersion) {
    DWORD ignored = 0;
    // The call returns 0 when the file has no version information; the second argument is required
    // but carries nothing of use.
    const DWORD size = GetFileVersionInfoSizeW(path().c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version information: " << GetLastError();
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path().c_str(), 0, size, info.data()));

    // VerQueryValueW sets pointers into `info` and copies nothing, so the vector must stay
    // unchanged while they are in use.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof *fixed);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD versionHigh = MAKELONG(CYCLE_TIMER_VERSION_MINOR, CYCLE_TIMER_VERSION_MAJOR);
    const DWORD versionLow = MAKELONG(CYCLE_TIMER_VERSION_TWEAK, CYCLE_TIMER_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, versionHigh);
    EXPECT_EQ(fixed->dwFileVersionLS, versionLow);
    EXPECT_EQ(fixed->dwProductVersionMS, versionHigh);
    EXPECT_EQ(fixed->dwProductVersionLS, versionLow);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
    // Only the flag bits that the mask marks as valid count, so the others are cleared before the
    // comparison.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "no debug or pre-release flag";

    // Explorer picks the language from this list.
    WORD* translations = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translations), &length));
    std::set<std::pair<int, int>> languages;
    // The length is in bytes: 8 bytes are 4 words, thus two pairs of language and code page. The
    // condition i + 1 keeps an odd last word from being read as half a pair.
    for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2)
        languages.insert({translations[i], translations[i + 1]});
    // 1200 is 0x04B0, so each pair spells the name of a string table: 0x0409 with 0x04B0 is
    // "040904B0", the first key used below.
    EXPECT_EQ(languages, (std::set<std::pair<int, int>>{{0x0409, 1200}, {0x0419, 1200}}));

    const std::wstring fileName(GetParam().fileName,
                                GetParam().fileName + strlen(GetParam().fileName));
    const struct {
        const wchar_t* language;
        const wchar_t* productName;
    } tables[] = {
        {L"040904B0", L"Cycle Timer Configurator"},
        {L"041904B0", L"Циклический таймер"},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(testing::Message() << "language " << table.language);
        EXPECT_EQ(versionString(info, table.language, L"ProductName"), table.productName);
        EXPECT_EQ(versionString(info, table.language, L"FileVersion"), CYCLE_TIMER_VERSION_TEXT);
        EXPECT_EQ(versionString(info, table.language, L"ProductVersion"), CYCLE_TIMER_VERSION_TEXT);
        EXPECT_EQ(versionString(info, table.language, L"OriginalFilename"), fileName);
        // versionString gives "(none)" for a missing value, so the two checks tell a missing
        // description from an empty one.
        EXPECT_NE(versionString(info, table.language, L"FileDescription"), L"(none)");
        EXPECT_NE(versionString(info, table.language, L"FileDescription"), L"");
    }
    // The Russian description is in Russian, whatever the build machine's encoding.
    const std::wstring russian = versionString(info, L"041904B0", L"FileDescription");
    // The range from А to я covers the basic Russian alphabet without Ё and ё, and a single letter
    // in it is enough.
    EXPECT_TRUE(std::any_of(russian.begin(), russian.end(), [](wchar_t c) {
        return c >= L'А' && c <= L'я';
    })) << "the Russian description has no Cyrillic letter";
}

// HANDLE is a void pointer, so a unique_ptr to void with this deleter can own the context.
struct ActivationContextCloser {
    void operator()(HANDLE context) const { ReleaseActCtx(context); }
};
using ActivationContext = std::unique_ptr<void, ActivationContextCloser>;

// A setting of the manifest's windowsSettings, empty when the manifest has none.
std::wstring manifestSetting(HANDLE context, const wchar_t* space, const wchar_t* name) {
    // Any failed query reads as an empty setting, and that includes a value that does not fit into
    // the 128 characters.
    wchar_t value[128] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context, space, name, value, std::size(value), &written))
        return L"";
    return value;
}

// Where the common controls a program gets in this context are loaded from: version 6
// comes from its side-by-side assembly (Windows' and Wine's common-controls 6.0 folder
// under WinSxS), the older version from the system folder.
std::wstring commonControlsFile(HANDLE context) {
    ULONG_PTR cookie = 0;
    if (!ActivateActCtx(context, &cookie)) return L"(not activated)";
    std::wstring file = L"(not loaded)";
    // The bare file name is resolved through the active context, so the library has to be loaded
    // between activation and deactivation; outside them the path would not reflect this manifest.
    if (HMODULE controls = LoadLibraryW(L"comctl32.dll")) {
        wchar_t name[MAX_PATH] = {};
        GetModuleFileNameW(controls, name, MAX_PATH);
        file = name;
        // The caller searches for a lower-case piece of the path, while the case of Windows paths
        // varies.
        for (wchar_t& c : file) c = towlower(c);
        FreeLibrary(controls);
    }
    // The cookie ties this call to the activation above, so the thread gets back the context it
    // had before.
    DeactivateActCtx(0, cookie);
    return file;
}

struct CompatibilityElement {
    GUID id;
    DWORD type;
};

// The elements of the compatibility information. Windows 10 and Wine add the highest
// version tested to each element (GUID, type, 64-bit version: 32 bytes, the list
// aligned to 8); earlier Windows gives GUID and type (20 bytes). The size tells.
std::vector<CompatibilityElement> compatibilityElements(const BYTE* bytes, SIZE_T size) {
    // The buffer starts with the element count; one too short even for that gives an empty list.
    DWORD count = 0;
    if (size < sizeof count) return {};
    std::memcpy(&count, bytes, sizeof count);
    SIZE_T first = 4, stride = 20;
    // Four elements take 8 + 4 * 32 = 136 bytes in the longer layout and 4 + 4 * 20 = 84 in the
    // shorter, so the size decides where the first element starts and how far apart they are.
    if (count > 0 && size == 8 + count * 32) first = 8, stride = 32;
    std::vector<CompatibilityElement> elements;
    // An element is read only if it lies wholly within `size`, so a count larger than the data
    // cannot lead past its end.
    for (DWORD i = 0; i < count && first + (i + 1) * stride <= size; ++i) {
        CompatibilityElement element;
        std::memcpy(&element.id, bytes + first + i * stride, sizeof element.id);
        std::memcpy(&element.type, bytes + first + i * stride + sizeof element.id,
                    sizeof element.type);
        elements.push_back(element);
    }
    return elements;
}

TEST_P(ProgramResourcesTest, TheManifestIsReadAsWritten) {
    // The request stores only a pointer to the path, so the string needs a variable that outlives
    // the CreateActCtxW call.
    const std::wstring program = path();
    ACTCTXW request{};
    request.cbSize = sizeof request;
    // Without this flag the resource name below would be ignored.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);  // what Windows reads when the program starts
    ActivationContext context(CreateActCtxW(&request));
    // CreateActCtxW reports failure with INVALID_HANDLE_VALUE, not null, so a null check would
    // miss it.
    ASSERT_NE(context.get(), INVALID_HANDLE_VALUE)
        << "the manifest cannot be read: " << GetLastError();

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel{};
    ASSERT_TRUE(QueryActCtxW(0, context.get(), nullptr, RunlevelInformationInActivationContext,
                             &runLevel, sizeof runLevel, nullptr));
    EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(runLevel.UiAccess, 0u);

    // Windows 7, 8, 8.1 and 10 (11 shares 10's identifier).
    BYTE buffer[1024] = {};
    // The size written back is what compatibilityElements uses to recognise the layout, so it is
    // passed on instead of the buffer's size.
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxW(0, context.get(), nullptr, CompatibilityInformationInActivationContext,
                             buffer, sizeof buffer, &written));
    std::set<std::wstring> systems;
    for (const CompatibilityElement& element : compatibilityElements(buffer, written)) {
        // The list can hold elements of other types, which do not name a supported system.
        if (element.type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
        wchar_t text[40] = {};
        const GUID& id = element.id;
        // Lower-case digits in the usual grouping of 8-4-4-4-12 make 36 characters, which fit the
        // buffer with their null and compare directly with the strings below.
        swprintf(text, std::size(text), L"%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                 static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1],
                 id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
        systems.insert(text);
    }
    EXPECT_EQ(systems, (std::set<std::wstring>{
                           L"35138b9a-5d96-4fbd-8e2d-a2440225f93a",  // 7
                           L"4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",  // 8
                           L"1f676c76-80e1-4239-95bb-83d0f6d0da78",  // 8.1
                           L"8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a",  // 10 and 11
                       }));

    // Only the window program scales itself and draws themed controls.
    const bool window = GetParam().windowProgram;
    EXPECT_EQ(
        manifestSetting(context.get(), L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                        L"dpiAwareness"),
        window ? L"PerMonitorV2, PerMonitor" : L"");
    EXPECT_EQ(
        manifestSetting(context.get(), L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                        L"dpiAware"),
        window ? L"true/pm" : L"");
    const std::wstring controls = commonControlsFile(context.get());
    // The comparison works both ways: the window program must get the side-by-side library, and
    // any other program must not.
    EXPECT_EQ(
        controls.find(L"\\winsxs\\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6.0.") !=
            std::wstring::npos,
        window)
        << "comctl32.dll loaded from " << std::string(controls.begin(), controls.end());
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramResourcesTest, testing::ValuesIn(programsWithResources),
                         [](const testing::TestParamInfo<ProgramWithResources>& program) {
                             // Test names may hold only letters, digits and underscores, so
                             // "a-b.exe" becomes "a_b_exe". They must also be unique, so two file
                             // names may not differ in punctuation alone.
                             std::string name = program.param.fileName;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     // isalnum is undefined for negative values other than EOF,
                                     // which a plain char can have, hence the cast.
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

}  // namespace

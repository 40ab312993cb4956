// A smoke-test helper for a screen at another DPI: ScaledStart PROGRAM CAPTION-FILE
// LABEL-FILE DPI WIDTH HEIGHT LABEL-LEFT LABEL-TOP FONT FONT-POINTS starts the
// program, waits for its window captioned as CAPTION-FILE says, and checks that the
// window is shown at DPI with its logical WIDTH x HEIGHT scaled by DPI / 96, that the
// label whose text LABEL-FILE holds stands at its logical place scaled, and that the
// label (sized to its text) is as tall as its text in the font FONT (a face name) at
// FONT-POINTS on that screen: not scaled twice, nor not at all. Then it closes the
// program. Ends with 0 when all holds, 1 when a check fails, 90 when no window came,
// 91 when the program did not end, 92 for a wrong command line, 93 when the window is
// not at DPI (the screen was not set up). Texts come in files (UTF-8), because a
// command line of Wine crosses the Unix locale's character set.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ProgramWindow.h"

namespace {

struct LabelSearch {
    std::wstring text;
    HWND found;
};

BOOL CALLBACK lookForLabel(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<LabelSearch*>(data);
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    if (std::wstring(text) != search->text) return TRUE;
    search->found = window;
    return FALSE;
}

bool within(const char* what, long actual, double expected, double tolerance) {
    const bool holds = std::fabs(static_cast<double>(actual) - expected) <= tolerance;
    std::printf("%s: %ld, expected %.1f (within %.1f)%s\n", what, actual, expected, tolerance,
                holds ? "" : "  <- wrong");
    return holds;
}

// The height of a text in a font of the given size at `dpi`, as the screen draws it.
long textHeight(const std::wstring& face, int points, int dpi, const std::wstring& text) {
    LOGFONTW description{};
    description.lfHeight = -MulDiv(points, dpi, 72);
    description.lfCharSet = DEFAULT_CHARSET;
    face.copy(description.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&description);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return size.cy;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 11) {
        std::fprintf(stderr,
                     "usage: ScaledStart PROGRAM CAPTION-FILE LABEL-FILE DPI WIDTH HEIGHT "
                     "LABEL-LEFT LABEL-TOP FONT FONT-POINTS\n");
        return 92;
    }
    std::wstring caption;
    std::wstring labelText;
    if (!programs::readText(argv[2], caption) || !programs::readText(argv[3], labelText)) return 92;
    const std::wstring face = programs::wideFromUtf8(argv[9]);
    const int dpi = std::atoi(argv[4]);
    const double scale = dpi / 96.0;
    const double width = std::atof(argv[5]) * scale;
    const double height = std::atof(argv[6]) * scale;
    const double labelLeft = std::atof(argv[7]) * scale;
    const double labelTop = std::atof(argv[8]) * scale;
    const int points = std::atoi(argv[10]);

    programs::Program program;
    if (!program.start(argv[1])) return 92;
    HWND window = program.waitForWindow(caption);
    if (window == nullptr) {
        std::fprintf(stderr, "no window captioned as %s says appeared\n", argv[2]);
        return 90;
    }
    if (static_cast<int>(GetDpiForWindow(window)) != dpi) {
        std::fprintf(stderr, "the window is at %u dpi, not %d\n", GetDpiForWindow(window), dpi);
        return 93;
    }
    bool holds = true;
    RECT outer{};
    GetWindowRect(window, &outer);
    // Each edge rounds to the nearest device pixel on its own.
    holds &= within("window width", outer.right - outer.left, width, 1);
    holds &= within("window height", outer.bottom - outer.top, height, 1);

    LabelSearch search{labelText, nullptr};
    EnumChildWindows(window, &lookForLabel, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        std::fprintf(stderr, "no label with the text of %s\n", argv[3]);
        holds = false;
    } else {
        RECT label{};
        GetWindowRect(search.found, &label);
        MapWindowPoints(nullptr, GetParent(search.found), reinterpret_cast<POINT*>(&label), 2);
        holds &= within("label left", label.left, labelLeft, 0.5);
        holds &= within("label top", label.top, labelTop, 0.5);
        // The label is its text's height and one logical pixel: the text's height
        // rounded to logical pixels, then each edge rounded to device pixels.
        const long text = textHeight(face, points, dpi, labelText);
        holds &= within("label height", label.bottom - label.top, text + scale, 1 + 0.5 * scale);
    }

    DWORD code = 1;
    if (!program.closeAndWait(window, code)) {
        std::fprintf(stderr, "the program did not end after WM_CLOSE\n");
        return 91;
    }
    std::printf("exit code %lu\n", code);
    return holds && code == 0 ? 0 : 1;
}

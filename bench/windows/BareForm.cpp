// The yardstick of the Windows benchmarks: a bare Win32 program with the configurator's
// window built the plain way, with nothing behind it. The same outer size (375 x 260,
// centred), the same 17 controls at the same places and sizes (a frame, six EDIT
// controls with "0", nine labels, one push button), the same fonts and texts, the same
// icon and manifest (themed common controls); no scheme, no computation. It runs until
// its window is closed, as the configurator does.
#include <windows.h>

namespace {

struct Child {
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
    DWORD exStyle;
    int left, top, width, height;
    // Indexes the fonts array in wWinMain, so both must keep the same order.
    enum Font { arial9, arial9Bold, sansSerif8 } font;
};

constexpr DWORD label = SS_LEFT;
// ES_AUTOHSCROLL accepts text wider than the box; WS_TABSTOP lets the message loop's dialog
// handling reach the field with Tab.
constexpr DWORD numberEdit = ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP;

// In the configurator's creation order.
const Child children[] = {
    {L"STATIC", L"", SS_BLACKFRAME, 0, 15, 15, 330, 90, Child::sansSerif8},
    {L"EDIT", L"0", numberEdit, WS_EX_CLIENTEDGE, 43, 75, 50, 20, Child::arial9},
    {L"EDIT", L"0", numberEdit, WS_EX_CLIENTEDGE, 118, 75, 50, 20, Child::arial9},
    {L"EDIT", L"0", numberEdit, WS_EX_CLIENTEDGE, 193, 75, 50, 20, Child::arial9},
    {L"EDIT", L"0", numberEdit, WS_EX_CLIENTEDGE, 268, 75, 50, 20, Child::arial9},
    {L"STATIC", L"Код EEPROM", label, 0, 20, 157, 79, 19, Child::arial9},
    {L"EDIT", L"0", numberEdit | ES_READONLY, WS_EX_CLIENTEDGE, 125, 155, 220, 20, Child::arial9},
    {L"STATIC", L"Длительность цикла таймера", label, 0, 95, 22, 177, 19, Child::arial9Bold},
    {L"STATIC", L" дней", label, 0, 50, 52, 35, 19, Child::arial9},
    {L"STATIC", L"часов", label, 0, 125, 52, 36, 19, Child::arial9},
    {L"STATIC", L"минут", label, 0, 200, 52, 37, 19, Child::arial9},
    {L"STATIC", L" секунд", label, 0, 270, 52, 45, 19, Child::arial9},
    {L"EDIT", L"0", numberEdit, WS_EX_CLIENTEDGE, 123, 120, 50, 20, Child::arial9},
    {L"STATIC", L"Коррекция хода", label, 0, 20, 122, 95, 19, Child::arial9},
    {L"STATIC", L"секунд в сутки", label, 0, 260, 122, 83, 19, Child::arial9},
    {L"STATIC", L"0", SS_RIGHT, 0, 195, 122, 56, 19, Child::arial9},
    {L"BUTTON", L"Сохранить HEX код для файла прошивки", BS_PUSHBUTTON | WS_TABSTOP, 0, 15, 190,
     330, 20, Child::sansSerif8},
};

// The caller owns the returned font and has to delete it.
HFONT makeFont(const wchar_t* face, int points, bool bold) {
    HDC screen = GetDC(nullptr);
    // A negative height asks for the character height without internal leading. At 96 dpi, 9
    // points give 9 * 96 / 72 = 12, so -12; 8 points give 10.67, which MulDiv rounds to 11.
    const int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    // Asks for a font with Cyrillic glyphs, which the captions need.
    font.lfCharSet = RUSSIAN_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters and always ends the name with a null.
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// Closing the window makes DefWindowProcW destroy it; the WM_DESTROY that follows posts the quit
// message that ends the loop in wWinMain.
LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = formProcedure;
    formClass.hInstance = instance;
    formClass.hIcon = LoadIconW(instance, L"ICON0");
    formClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // The system owns this brush, so nothing here deletes it.
    formClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    formClass.lpszClassName = L"BareForm";
    RegisterClassExW(&formClass);

    const int width = 375, height = 260;
    // On a 1920 x 1080 screen this gives left 772 and top 410.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // Without WS_VISIBLE the form stays hidden until its controls are in place; without
    // WS_THICKFRAME the user can't resize it. Width and height include the caption and borders.
    HWND form = CreateWindowExW(0, L"BareForm", L"Bare form",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, left, top,
                                width, height, nullptr, nullptr, instance, nullptr);
    const HFONT fonts[] = {makeFont(L"Arial", 9, false), makeFont(L"Arial", 9, true),
                           makeFont(L"MS Sans Serif", 8, false)};
    SendMessageW(form, WM_SETFONT, WPARAM(fonts[Child::sansSerif8]), FALSE);
    for (const Child& child : children) {
        // The form is the parent, so destroying it destroys the controls too.
        HWND control = CreateWindowExW(child.exStyle, child.className, child.text,
                                       WS_CHILD | WS_VISIBLE | child.style, child.left, child.top,
                                       child.width, child.height, form, nullptr, instance, nullptr);
        // The control keeps using this handle without owning it, so the fonts have to outlive the
        // controls. FALSE skips a redraw, as the form isn't shown yet.
        SendMessageW(control, WM_SETFONT, WPARAM(fonts[child.font]), FALSE);
    }
    ShowWindow(form, show);
    UpdateWindow(form);

    MSG message;
    // GetMessageW returns 0 for the quit message and -1 on an error; comparing with > 0 ends the
    // loop for both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab and similar keys between the controls. A message it has processed must not
        // be dispatched a second time.
        if (IsDialogMessageW(form, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The loop normally ends after the form is destroyed, so no control still uses the fonts.
    for (HFONT font : fonts) DeleteObject(font);
    return 0;
}

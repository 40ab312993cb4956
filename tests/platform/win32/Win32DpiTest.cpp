// Screen scaling on the Win32 backend: the program's values are 96-dpi (logical)
// pixels; a window at another DPI (a form moved to such a screen gets WM_DPICHANGED)
// shows them, its children, fonts, drawings, size limits and tooltips in its own
// device pixels, and the program still reads and gets back its logical values.
// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/PaintBox.h"
#include "platform/ToolTip.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/WindowDriver.h"
#include "tests/platform/ControlLog.h"
#include "tests/platform/win32/ShownTip.h"
#include "tests/support/GuiDriver.h"

using platform::Control;
using platform::Form;
using platform::win32::windowOf;

namespace {

RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A child window's rectangle in its parent's client area, in device pixels.
RECT childRect(const Control& control) {
    HWND window = windowOf(control);
    RECT rect = windowRect(window);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string text(const RECT& rect) {
    return std::to_string(rect.left) + ", " + std::to_string(rect.top) + " - " +
           std::to_string(rect.right) + ", " + std::to_string(rect.bottom);
}

std::string bounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return std::to_string(left) + ", " + std::to_string(top) + " " + std::to_string(width) + " x " +
           std::to_string(height);
}

std::string bounds(const RECT& rect) {
    return bounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The bounds the program reads.
std::string text(const Control& control) {
    return bounds(control.left(), control.top(), control.width(), control.height());
}

// The height (lfHeight) of the font the window draws with.
LONG fontHeight(const Control& control) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(windowOf(control), WM_GETFONT, 0, 0));
    LOGFONTW description{};
    if (font == nullptr || GetObjectW(font, sizeof description, &description) == 0) return 0;
    return description.lfHeight;
}

// What the system sends when the form goes to a screen of `dpi`.
void changeDpi(Form& form, int dpi, RECT suggested) {
    SendMessageW(windowOf(form), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
}

struct Painter {
    void paint(platform::PaintBox*, platform::Canvas& canvas) {
        canvas.setBrushColor(0x000000FFu);
        canvas.fillRect(10, 10, 21, 21);
        canvas.setPen(0x0000FF00u, 2, platform::penStyle::solid);
        canvas.moveTo(2, 26);
        canvas.lineTo(38, 26);
    }
};

// How many pixels of a column of the control's picture have the colour.
int countInColumn(const Control& control, std::int32_t x, std::uint32_t color) {
    const gui::Picture picture = gui::picture(control);
    int count = 0;
    for (std::int32_t y = 0; y < picture.height; ++y)
        if (picture.at(x, y) == color) ++count;
    return count;
}

struct Placed {
    const char* name;
    Control* control;
    RECT logical;   // as the program set it, left, top, right, bottom
    RECT at144dpi;  // in device pixels at 144 dpi
};

TEST(Win32DpiScaling, At96DpiEveryValueStaysAndAtMoreEveryLogicalValueComesBack) {
    using platform::win32::toDevice;
    using platform::win32::toLogical;
    for (const int value : {0, 1, -1, 32767, -32768, std::numeric_limits<int>::max(),
                            std::numeric_limits<int>::min()}) {
        EXPECT_EQ(toDevice(value, 96), value);
        EXPECT_EQ(toLogical(value, 96), value);
    }
    // Even one whose right edge lies beyond the range of a coordinate.
    const platform::Rect wide{std::numeric_limits<int>::max() - 5, -7, 100, 3};
    EXPECT_EQ(toDevice(wide, 96).x, wide.x);
    EXPECT_EQ(toDevice(wide, 96).width, 100);
    EXPECT_EQ(toLogical(wide, 96).width, 100);
    for (const int dpi : {96, 120, 144, 168, 192, 240, 288}) {
        for (int value = -3000; value <= 3000; ++value) {
            ASSERT_EQ(toLogical(toDevice(value, dpi), dpi), value) << value << " at " << dpi;
        }
    }
}

TEST(Win32DpiScaling, RectanglesScaleByTheirEdgesSoNeighboursStayNeighbours) {
    using platform::win32::toDevice;
    using platform::win32::toLogical;
    struct Case {
        platform::Rect logical;
        int dpi;
        platform::Rect device;
    };
    const Case cases[] = {
        {{10, 20, 101, 31}, 144, {15, 30, 152, 47}},  // 166.5 and 76.5 round away
        {{111, 51, 10, 10}, 144, {167, 77, 15, 15}},  // starts where the one before ends
        {{1, 1, 1, 1}, 120, {1, 1, 2, 2}},            // 1.25 .. 2.5
        {{-10, -3, 5, 3}, 144, {-15, -5, 7, 5}},      // -4.5 rounds to -5 as 4.5 to 5
        {{0, 0, 0, 0}, 192, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const platform::Rect device = toDevice(c.logical, c.dpi);
        EXPECT_EQ(bounds(device.x, device.y, device.width, device.height),
                  bounds(c.device.x, c.device.y, c.device.width, c.device.height))
            << bounds(c.logical.x, c.logical.y, c.logical.width, c.logical.height) << " at "
            << c.dpi;
        const platform::Rect back = toLogical(device, c.dpi);
        EXPECT_EQ(bounds(back.x, back.y, back.width, back.height),
                  bounds(c.logical.x, c.logical.y, c.logical.width, c.logical.height))
            << "back from " << c.dpi;
    }
}

class Win32Dpi : public ::testing::Test {
protected:
    void TearDown() override { platform::Application::destroy(); }
};

TEST_F(Win32Dpi, AtAnotherDpiWindowsFontsAndDrawingsScaleWhileTheProgramsValuesStay) {
    Form form(nullptr);
    form.setBounds(40, 30, 300, 200);
    platform::Label sized(&form);
    sized.setBounds(10, 20, 101, 31);
    sized.setFontHeight(-12);
    sized.setText("Sized");
    platform::Label plain(&form);  // the system's font
    plain.setBounds(120, 20, 60, 20);
    plain.setText("Plain");
    Control panel(&form);
    panel.setBounds(8, 60, 200, 100);
    platform::PaintBox box(&panel);
    box.setBounds(4, 6, 40, 30);
    box.setColor(0x00FFFFFFu);
    Painter painter;
    box.onPaint = platform::bind<&Painter::paint>(&painter);
    probes::Log log;
    log.attach(panel);
    ASSERT_TRUE(gui::showAndActivate(form));

    // Odd sizes end half way between device pixels: they round to the nearest.
    const Placed placed[] = {
        {"sized", &sized, {10, 20, 111, 51}, {15, 30, 167, 77}},
        {"plain", &plain, {120, 20, 180, 40}, {180, 30, 270, 60}},
        {"panel", &panel, {8, 60, 208, 160}, {12, 90, 312, 240}},
        {"paint box in the panel", &box, {4, 6, 44, 36}, {6, 9, 66, 54}},
    };
    const RECT at96dpi{40, 30, 340, 230};
    const auto checkAt96Dpi = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(text(windowRect(windowOf(form))), text(at96dpi));
        for (const Placed& row : placed)
            EXPECT_EQ(text(childRect(*row.control)), text(row.logical)) << row.name;
        EXPECT_EQ(fontHeight(sized), -12);
        WAIT_UNTIL(gui::pixel(box, {10, 10}) == 0x000000FFu);
        EXPECT_EQ(gui::pixel(box, {20, 20}), 0x000000FFu);
        EXPECT_EQ(gui::pixel(box, {21, 21}), 0x00FFFFFFu);
        EXPECT_EQ(gui::pixel(box, {9, 9}), 0x00FFFFFFu);
        EXPECT_EQ(countInColumn(box, 30, 0x0000FF00u), 2) << "the pen's width";
    };
    checkAt96Dpi("at 96 dpi device pixels are logical ones");
    const LONG systemFontHeight = fontHeight(plain);
    ASSERT_NE(systemFontHeight, 0);

    // Screen positions are logical pixels too.
    const RECT at144dpi{60, 45, 510, 345};
    changeDpi(form, 144, at144dpi);
    EXPECT_EQ(text(windowRect(windowOf(form))), text(at144dpi)) << "the suggested rectangle";
    EXPECT_EQ(text(form), "40, 30 300 x 200");
    for (const Placed& row : placed) {
        EXPECT_EQ(text(childRect(*row.control)), text(row.at144dpi)) << row.name;
        EXPECT_EQ(text(*row.control), bounds(row.logical)) << row.name << ": the program's bounds";
    }
    EXPECT_EQ(fontHeight(sized), -18);
    EXPECT_EQ(sized.font().height, -12) << "the program's font height stays logical";
    EXPECT_NEAR(fontHeight(plain), systemFontHeight * 1.5, 0.5);

    // The mouse comes in logical pixels; a client point goes to the screen in them.
    SendMessageW(windowOf(panel), WM_MOUSEMOVE, 0, MAKELPARAM(30, 45));
    EXPECT_EQ(log.lastMouse.x, 20);
    EXPECT_EQ(log.lastMouse.y, 30);
    POINT screen{30, 45};
    ClientToScreen(windowOf(panel), &screen);
    const platform::Point onScreen = panel.clientToScreen({20, 30});
    EXPECT_NEAR(onScreen.x, screen.x / 1.5, 0.5);
    EXPECT_NEAR(onScreen.y, screen.y / 1.5, 0.5);

    // The drawing: the square of 10 .. 20 covers 15 .. 31, a pen of 2 is 3 wide.
    WAIT_UNTIL(gui::pixel(box, {15, 15}) == 0x000000FFu);
    EXPECT_EQ(gui::pixel(box, {31, 31}), 0x000000FFu);
    EXPECT_EQ(gui::pixel(box, {32, 32}), 0x00FFFFFFu);
    EXPECT_EQ(gui::pixel(box, {14, 14}), 0x00FFFFFFu);
    EXPECT_EQ(countInColumn(box, 45, 0x0000FF00u), 3) << "the pen's width";

    // Bounds the program sets now are scaled too, and read back as set.
    box.setBounds(2, 4, 20, 10);
    EXPECT_EQ(text(childRect(box)), text(RECT{3, 6, 33, 21}));
    EXPECT_EQ(text(box), "2, 4 20 x 10");
    box.setBounds(4, 6, 40, 30);

    changeDpi(form, 96, at96dpi);
    checkAt96Dpi("back at 96 dpi everything is as before");
    EXPECT_EQ(fontHeight(plain), systemFontHeight);
    EXPECT_EQ(text(form), "40, 30 300 x 200");
}

struct SizeHook {
    platform::MessageHook saved;
    platform::WindowPos seen;
    std::int32_t widthAnswer = -1;  // >= 0: a pending size change gets this width

    std::int32_t hook(platform::Message& message, std::intptr_t& result) {
        using namespace platform;
        if (message.kind == msg::getMinMaxInfo) {
            auto* info = static_cast<MinMaxInfo*>(message.payload);
            info->minTrackSize = {200, 150};
            info->maxTrackSize = {400, 300};
        } else if (message.kind == msg::windowPosChanging) {
            auto* pending = static_cast<WindowPos*>(message.payload);
            seen = *pending;
            if (widthAnswer >= 0) pending->cx = widthAnswer;
        }
        return callHook(saved, message, result);
    }
};

MINMAXINFO sizeQuery(Form& form) {
    MINMAXINFO info{};
    info.ptMaxSize = {1280, 1024};
    info.ptMaxTrackSize = {1290, 1034};
    SendMessageW(windowOf(form), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

TEST_F(Win32Dpi, SizeLimitsAndSizesTheSystemProposesAreLogicalAtAnotherDpi) {
    Form form(nullptr);
    SizeHook hook;
    hook.saved = form.messageHook();
    form.setMessageHook(platform::bindMethod<&SizeHook::hook>(&hook));
    form.setBounds(40, 30, 300, 200);
    ASSERT_TRUE(gui::showAndActivate(form));
    HWND window = windowOf(form);

    MINMAXINFO limits = sizeQuery(form);
    EXPECT_EQ(limits.ptMinTrackSize.x, 200);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 300);

    changeDpi(form, 144, RECT{40, 30, 490, 330});
    limits = sizeQuery(form);
    EXPECT_EQ(limits.ptMinTrackSize.x, 300);
    EXPECT_EQ(limits.ptMinTrackSize.y, 225);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 600);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 450);

    // A size the system proposes (the user's drag) reaches the hook in logical pixels.
    SetWindowPos(window, nullptr, 0, 0, 540, 390, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(hook.seen.cx, 360);
    EXPECT_EQ(hook.seen.cy, 260);
    EXPECT_EQ(form.width(), 360);
    // The hook's answer goes back in device pixels; what it left alone stays.
    hook.widthAnswer = 320;
    SetWindowPos(window, nullptr, 0, 0, 555, 391, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(hook.seen.cx, 370);
    const RECT answered = windowRect(window);
    EXPECT_EQ(answered.right - answered.left, 480);
    EXPECT_EQ(answered.bottom - answered.top, 391);
    EXPECT_EQ(form.width(), 320);
    hook.widthAnswer = -1;

    changeDpi(form, 96, RECT{40, 30, 340, 230});
    limits = sizeQuery(form);
    EXPECT_EQ(limits.ptMinTrackSize.x, 200);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 300);
    EXPECT_EQ(form.width(), 300);
}

using win32test::shownTip;

TEST_F(Win32Dpi, ATrackedTipShowsAtItsLogicalPositionAtTheToolsDpi) {
    Form form(nullptr);
    form.setBounds(50, 50, 300, 200);
    Control tool(&form);
    tool.setBounds(10, 10, 100, 30);
    ASSERT_TRUE(gui::showAndActivate(form));
    changeDpi(form, 144, RECT{50, 50, 500, 350});
    platform::ToolTip tip(tool);
    tip.setTracking(true);
    tip.setText("tip");
    tip.trackPosition(200, 180);
    tip.trackActivate(true);
    ASSERT_WAIT_UNTIL(shownTip() != nullptr);
    const RECT shown = windowRect(shownTip());
    // Wine's tooltip control stands one pixel up and to the left of the spot.
    EXPECT_NEAR(shown.left, 300, 1);
    EXPECT_NEAR(shown.top, 270, 1);
    tip.trackActivate(false);
    WAIT_UNTIL(!tip.showing());
}

}  // namespace

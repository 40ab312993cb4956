// The shape painted on a real owner-painted control and read back pixel by pixel:
// the configurator's frame, the pen width and the pen styles, the arrow's lines
// that leave out their end points, the other figures at their corners, a kind
// beyond the table, transparency, and that nothing is antialiased.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "elements/window/zoVisualShape.h"
#include "platform/System.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/FormFixture.h"

namespace {

constexpr std::uint32_t buttonFace = 0xFF00000F;
constexpr std::uint32_t black = 0x00000000;
constexpr std::uint32_t red = 0x000000FF;
constexpr std::uint32_t green = 0x0000FF00;
constexpr std::uint32_t blue = 0x00FF0000;
constexpr std::uint32_t white = 0x00FFFFFF;

// The colour as the screen shows it (a system colour resolved), 0x00BBGGRR.
std::uint32_t rgb(std::uint32_t color) { return platform::resolveColor(color) & 0xFFFFFF; }

std::string name(std::uint32_t pixel) {
    return "rgb(" + std::to_string(pixel & 0xFF) + "," + std::to_string((pixel >> 8) & 0xFF) + "," +
           std::to_string((pixel >> 16) & 0xFF) + ")";
}

class ShapeTest : public FormFixture {
protected:
    template <class Set>
    TZOVisualShape* shape(int width, int height, Set set) {
        return make<TZOVisualShape>([&](TZOVisualShape& e) {
            e.Left = 15;
            e.Top = 15;
            e.Width = width;
            e.Height = height;
            e.Color = white;
            e.BorderKind = 1;
            e.PenColor = black;
            e.PenWidth = 1;
            e.PenStyle = 0;
            e.FillColor = green;
            set(e);
        });
    }

    gui::Picture paint(TZOVisualShape* s) {
        showForm();
        return gui::picture(*s->getControl());
    }

    static std::uint32_t at(const gui::Picture& image, int x, int y) { return image.at(x, y); }
};

#define EXPECT_PIXEL(image, x, y, color) \
    EXPECT_EQ(name(at(image, x, y)), name(rgb(color))) << "at (" << (x) << ", " << (y) << ")"

TEST_F(ShapeTest, TheConfiguratorsFrame) {
    TZOVisualShape* s = shape(330, 90, [](TZOVisualShape& e) {
        e.Kind = 7;
        e.Color = buttonFace;
        e.FillColor = buttonFace;
    });
    const gui::Picture image = paint(s);
    ASSERT_EQ(image.width, 330);
    ASSERT_EQ(image.height, 90);
    for (int x = 0; x < 330; ++x) {
        EXPECT_PIXEL(image, x, 0, black);
        EXPECT_PIXEL(image, x, 89, black);
        if (x > 0 && x < 329) {
            EXPECT_PIXEL(image, x, 1, buttonFace);
            EXPECT_PIXEL(image, x, 88, buttonFace);
        }
    }
    for (int y = 0; y < 90; ++y) {
        EXPECT_PIXEL(image, 0, y, black);
        EXPECT_PIXEL(image, 329, y, black);
    }
    EXPECT_PIXEL(image, 1, 45, buttonFace);
    EXPECT_PIXEL(image, 165, 45, buttonFace);
    EXPECT_PIXEL(image, 328, 45, buttonFace);
}

TEST_F(ShapeTest, PenWidthAndStyleOfTheRectangle) {
    // GDI's rule for a box: its edge lines run through left, top, right - 1 and
    // bottom - 1, and a pen w wide covers x - w/2 .. x + (w-1)/2 of a line at x (an
    // even width's extra pixel on the left or upper side). So an even width stops a
    // pixel short of the right and bottom edges; inside the frame fills the box.
    struct Side {
        int firstPen;   // from that edge, 0 the outermost pixel; -1: no outline
        int firstFill;  // pixels before the outline are the background
    };
    struct Case {
        std::int32_t width;
        std::uint8_t style;
        Side near;  // the left and the top
        Side far;   // the right and the bottom
    };
    const Case cases[] = {
        {1, 0, {0, 1}, {0, 1}},  // box (0, 0, W, H)
        {2, 0, {0, 2}, {1, 3}},  // box (1, 1, W-1, H-1): lines at 1 and W-2
        {3, 0, {0, 3}, {0, 3}},  // box (1, 1, W-1, H-1)
        {4, 0, {0, 4}, {1, 5}},  // box (2, 2, W-2, H-2): lines at 2 and W-3
        {5, 0, {0, 5}, {0, 5}},  // box (2, 2, W-2, H-2)
        {2, 6, {1, 3}, {1, 3}},  // inside box (1, 1, W-1, H-1)
        {4, 6, {2, 6}, {2, 6}},  // inside box (2, 2, W-2, H-2)
        // No outline: the fill stops one pixel short on the right and at the bottom,
        // where the pen would have been.
        {1, 5, {-1, 0}, {-1, 1}},
        {4, 5, {-1, 2}, {-1, 3}},
    };
    const int w = 60;
    const int h = 30;
    for (const Case& c : cases) {
        TZOVisualShape* s = shape(w, h, [&](TZOVisualShape& e) {
            e.Kind = 7;
            e.PenWidth = c.width;
            e.PenStyle = c.style;
            e.PenColor = red;
        });
        const gui::Picture image = paint(s);
        SCOPED_TRACE("width " + std::to_string(c.width) + " style " + std::to_string(c.style));
        // Each edge as (x, y) of the pixel `d` in from it, across the middle.
        struct Edge {
            const char* name;
            Side side;
            int x0, y0, dx, dy;
        };
        const Edge edges[] = {{"left", c.near, 0, h / 2, 1, 0},
                              {"top", c.near, w / 2, 0, 0, 1},
                              {"right", c.far, w - 1, h / 2, -1, 0},
                              {"bottom", c.far, w / 2, h - 1, 0, -1}};
        for (const Edge& e : edges) {
            SCOPED_TRACE(e.name);
            const int penStart = e.side.firstPen >= 0 ? e.side.firstPen : e.side.firstFill;
            for (int d = 0; d <= e.side.firstFill; ++d) {
                const std::uint32_t expected =
                    d < penStart ? white : (d < e.side.firstFill ? red : green);
                EXPECT_PIXEL(image, e.x0 + d * e.dx, e.y0 + d * e.dy, expected);
            }
        }
        EXPECT_PIXEL(image, w / 2, h / 2, green);
    }
}

TEST_F(ShapeTest, DashedPensLeaveGapsInTheOutline) {
    for (const std::uint8_t style : {1, 2, 3, 4}) {
        TZOVisualShape* s = shape(60, 30, [&](TZOVisualShape& e) {
            e.Kind = 7;
            e.PenStyle = style;
        });
        const gui::Picture image = paint(s);
        int pen = 0;
        int gap = 0;
        for (int x = 0; x < 60; ++x) (at(image, x, 0) == rgb(black) ? pen : gap) += 1;
        EXPECT_GT(pen, 0) << int(style);
        EXPECT_GT(gap, 0) << int(style);
    }
}

TEST_F(ShapeTest, TheArrowLeavesOutTheEndsOfItsLines) {
    TZOVisualShape* s = shape(100, 20, [](TZOVisualShape& e) { e.Kind = 0; });
    const gui::Picture image = paint(s);
    // The shaft: (0, 10) up to (100, 10).
    for (int x = 0; x < 100; ++x) EXPECT_PIXEL(image, x, 10, black);
    // The head lines run from (100, 10) towards (89, 19) and (89, 0), which stay
    // unpainted; every column on the way has its pixel at the line's height.
    EXPECT_PIXEL(image, 89, 19, white);
    EXPECT_PIXEL(image, 89, 0, white);
    for (int x = 90; x < 100; ++x) {
        const double rise = 9.0 * (100 - x) / 11.0;
        const int down = 10 + static_cast<int>(rise + 0.5);
        const int up = 10 - static_cast<int>(rise + 0.5);
        const auto inked = [&](int yCentre) {
            for (int y = yCentre - 1; y <= yCentre + 1; ++y)
                if (y >= 0 && y < 20 && at(image, x, y) == rgb(black)) return true;
            return false;
        };
        EXPECT_TRUE(inked(down)) << "lower head line at x " << x;
        EXPECT_TRUE(inked(up)) << "upper head line at x " << x;
    }
    EXPECT_PIXEL(image, 10, 5, white);
    EXPECT_PIXEL(image, 10, 15, white);
    EXPECT_PIXEL(image, 85, 19, white);
}

TEST_F(ShapeTest, AWidePenIsCentredOnTheLineAndKeepsTheArrowTipInside) {
    TZOVisualShape* s = shape(100, 20, [](TZOVisualShape& e) {
        e.Kind = 0;
        e.PenWidth = 4;
        e.PenColor = red;
    });
    const gui::Picture image = paint(s);
    for (int y = 7; y <= 12; ++y) {
        const std::uint32_t expected = y >= 8 && y <= 11 ? red : white;
        EXPECT_PIXEL(image, 50, y, expected);
    }
    // The tip stops half the pen width short of the edge, and the pen's round end
    // reaches the last column.
    EXPECT_PIXEL(image, 99, 10, red);
    EXPECT_PIXEL(image, 0, 10, red);
}

TEST_F(ShapeTest, FiguresAtTheirCorners) {
    struct Probe {
        int x, y;
        std::uint32_t color;
    };
    struct Case {
        std::uint8_t kind;
        std::vector<Probe> probes;  // on a 41 x 21 shape
    };
    const Case cases[] = {
        // Arrows: a head line starts where the shaft stopped short, and leaves out
        // its own end at the edge.
        {1,
         {{0, 10, black},
          {40, 10, black},
          {9, 1, black},
          {10, 0, white},
          {9, 19, black},
          {10, 20, white}}},
        {2,
         {{20, 20, black},
          {20, 0, black},
          {1, 19, black},
          {0, 20, white},
          {39, 19, black},
          {40, 20, white}}},
        {3,
         {{20, 0, black},
          {20, 20, black},
          {1, 1, black},
          {0, 0, white},
          {39, 1, black},
          {40, 0, white}}},
        {4,
         {{20, 0, black},
          {0, 10, black},
          {40, 10, black},
          {20, 10, green},
          {0, 0, white},
          {40, 20, white}}},
        {5, {{0, 10, black}, {39, 10, black}, {40, 10, white}, {0, 9, white}}},
        {6, {{20, 0, black}, {20, 19, black}, {20, 20, white}, {19, 10, white}}},
        {8,
         {{20, 0, black},
          {20, 20, black},
          {0, 10, black},
          {40, 10, black},
          {20, 10, green},
          {0, 0, white},
          {40, 20, white}}},
        {9,
         {{20, 0, black},
          {0, 20, black},
          {40, 20, black},
          {20, 14, green},
          {0, 0, white},
          {40, 0, white}}},
        {10, {{0, 0, black}, {40, 0, black}, {20, 20, black}, {20, 6, green}, {0, 20, white}}},
        {11, {{0, 10, black}, {40, 0, black}, {40, 20, black}, {30, 10, green}, {0, 0, white}}},
        {12, {{0, 0, black}, {40, 10, black}, {0, 20, black}, {10, 10, green}, {40, 0, white}}},
    };
    for (const Case& c : cases) {
        TZOVisualShape* s = shape(41, 21, [&](TZOVisualShape& e) { e.Kind = c.kind; });
        const gui::Picture image = paint(s);
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        for (const Probe& p : c.probes) EXPECT_PIXEL(image, p.x, p.y, p.color);
        // Aliased: every pixel is the background, the pen or the fill.
        const std::set<std::uint32_t> allowed{rgb(white), rgb(black), rgb(green)};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                ASSERT_TRUE(allowed.count(at(image, x, y)) == 1)
                    << name(at(image, x, y)) << " at " << x << "," << y;
    }
}

TEST_F(ShapeTest, AKindBeyondTheTablePaintsOnlyTheBackground) {
    for (const std::uint8_t kind : {13, 200}) {
        TZOVisualShape* s = shape(30, 20, [&](TZOVisualShape& e) {
            e.Kind = kind;
            e.Color = blue;
        });
        const gui::Picture image = paint(s);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) ASSERT_EQ(at(image, x, y), rgb(blue)) << x << "," << y;
    }
}

TEST_F(ShapeTest, ATransparentShapeLeavesWhatLiesBelow) {
    // A red panel under the shape, on the form.
    platform::Control panel(form->getControl());
    panel.setBounds(15, 15, 60, 20);
    panel.setColor(red);
    for (const std::uint8_t kind : {5, 13}) {
        TZOVisualShape* s = shape(60, 20, [&](TZOVisualShape& e) {
            e.Kind = kind;
            e.Transparent = true;
        });
        showForm();
        const gui::Picture image = gui::picture(*form->getControl());
        ASSERT_GE(image.width, 75);
        ASSERT_GE(image.height, 35);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 60; ++x) {
                const bool line = kind == 5 && y == 10 && x < 59;
                ASSERT_EQ(name(at(image, 15 + x, 15 + y)), name(rgb(line ? black : red)))
                    << "kind " << int(kind) << " at " << x << "," << y;
            }
        }
        s->getControl()->setVisible(false);
    }
}

}  // namespace

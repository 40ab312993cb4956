// The pixels of a one-pixel pen's line, which every backend that draws thin lines
// itself fills as it is handed them.
#include "platform/common/ThinLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace platform {
namespace {

// Right and bottom are exclusive: {2, 5, 6, 6} is the four pixels x 2 to 5 on row 5.
struct PixelRun {
    std::int64_t left, top, right, bottom;
    bool operator==(const PixelRun&) const = default;
};

// The dash state is the caller's and moves on with each line, so two calls with the same object
// continue one pattern.
std::vector<PixelRun> runsOf(Point from, Point to, std::uint8_t style, DashSteps& dashes) {
    std::vector<PixelRun> runs;
    forEachThinLineRun(from, to, style, dashes,
                       [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
                           runs.push_back({l, t, r, b});
                       });
    return runs;
}

// The set pixels of a row from x 0 up to `length`, as '#' and '.'.
std::string rowOf(std::uint8_t style, int length, DashSteps& dashes) {
    std::string row(static_cast<std::size_t>(length), '.');
    // The line leaves out its end point, so x stays below `length` and the index inside the row.
    for (const PixelRun& run : runsOf({0, 0}, {length, 0}, style, dashes))
        for (std::int64_t x = run.left; x < run.right; ++x) row[static_cast<std::size_t>(x)] = '#';
    return row;
}

TEST(ThinLine, EachPenStyleSetsItsDashPattern) {
    const struct {
        std::uint8_t style;
        const char* row;
    } cases[] = {
        {penStyle::solid, "##############"},
        {penStyle::dash, "####..####..##"},
        {penStyle::dot, "#..#..#..#..#."},
        {penStyle::dashDot, "####..#..####."},
        {penStyle::dashDotDot, "####..#..#..##"},
    };
    for (const auto& c : cases) {
        // Fresh for each style, so each row starts at the beginning of its pattern.
        DashSteps dashes;
        EXPECT_EQ(rowOf(c.style, 14, dashes), c.row) << int(c.style);
    }
}

TEST(ThinLine, ThePatternGoesOnFromLineToLineUntilItRestarts) {
    DashSteps dashes;
    EXPECT_EQ(rowOf(penStyle::dash, 3, dashes), "###");
    // The first line used three of the dash's four pixels. This one draws the fourth, then the gap
    // of two, then two pixels of the next dash.
    EXPECT_EQ(rowOf(penStyle::dash, 5, dashes), "#..##");
    dashes.restart();
    EXPECT_EQ(rowOf(penStyle::dash, 5, dashes), "####.");
}

TEST(ThinLine, NeighboursOnARowOrAColumnComeAsOneRunAndTheEndIsLeftOut) {
    const struct {
        Point from, to;
        // Runs are given left to right even for a line drawn leftwards: from 6 to 2 the pixels are
        // 6, 5, 4, 3, hence {3, 5, 7, 6}. In the line to (4, 2), x 1 lies at y 0.5 and goes to row
        // 1, where it joins x 2. A line that ends where it starts has no pixels.
        std::vector<PixelRun> runs;
    } cases[] = {
        {{2, 5}, {6, 5}, {{2, 5, 6, 6}}},
        {{6, 5}, {2, 5}, {{3, 5, 7, 6}}},
        {{1, 1}, {1, 4}, {{1, 1, 2, 4}}},
        {{0, 0}, {3, 3}, {{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}}},
        {{0, 0}, {4, 2}, {{0, 0, 1, 1}, {1, 1, 3, 2}, {3, 2, 4, 3}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const auto& c : cases) {
        DashSteps dashes;
        EXPECT_EQ(runsOf(c.from, c.to, penStyle::solid, dashes), c.runs)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

}  // namespace
}  // namespace platform

// Palette colours as terminal colour pairs: every cell gets its own colours at every depth.
#include "terminal/cell_style.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace quilm {
namespace {

// Checks how a cell's palette colours, blink and the terminal's colour depth become a style of
// pair, bold, reverse and blink. Cells are built from bare colours and passed to StyleOf. With
// colours, the chosen pair is turned back into its two colours and compared with what the cell
// asked for. Without colours, only bold and reverse are left to tell cells apart.
Cell CellOf(int foreground, int background, bool blink = false) {
    Cell cell;
    cell.foreground = static_cast<std::uint8_t>(foreground);
    cell.background = static_cast<std::uint8_t>(background);
    cell.blink = blink;
    return cell;
}

TEST(CellStyle, PaletteToTerminalColours) {
    // Palette: black blue green cyan red magenta brown grey; terminal: black red green yellow
    // blue magenta cyan white; the bright forms are 8 further on in both.
    const std::map<int, short> expected = {{0, 0},   {1, 4},  {2, 2},   {3, 6},  {4, 1},
                                           {5, 5},   {6, 3},  {7, 7},   {8, 8},  {9, 12},
                                           {11, 14}, {12, 9}, {14, 11}, {15, 15}};
    for (const auto& [palette, terminal] : expected) {
        EXPECT_EQ(TerminalColourOf(palette), terminal) << "palette " << palette;
    }
}

// What one depth must give: sixteen foregrounds on eight backgrounds need pairs 0 to 127, and
// eight on eight need 0 to 63, with bold standing for the bright half.
struct DepthCase {
    const char* name;
    ColourDepth depth;
    int highestPair;
    bool brightAsBold;
};

// gtest prints the parameter of a failed case through this, showing its name.
std::ostream& operator<<(std::ostream& out, const DepthCase& c) {
    return out << c.name;
}

class ColourDepths : public testing::TestWithParam<DepthCase> {};

// Each foreground and background lands on a pair set up with exactly those colours, and
// two cells that look different never share a pair and attributes.
TEST_P(ColourDepths, EveryCellGetsItsOwnColours) {
    const DepthCase& c = GetParam();
    EXPECT_EQ(HighestPair(c.depth), c.highestPair);
    // Maps each look, a pair with its bold flag, to the first cell that had it. Blink is left out
    // because no cell here blinks.
    std::map<std::pair<short, bool>, std::pair<int, int>> seen;
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < 16; ++foreground) {
            const CellStyle style = StyleOf(CellOf(foreground, background), c.depth);
            SCOPED_TRACE(testing::Message() << "fg " << foreground << " bg " << background);
            // These two stop the test at once, so that a pair out of range is never passed on to
            // ColoursOfPair.
            ASSERT_GE(style.pair, 0);
            ASSERT_LE(style.pair, c.highestPair);
            EXPECT_EQ(style.bold, c.brightAsBold && foreground >= 8);
            EXPECT_FALSE(style.reverse);
            // Where bold carries the brightness, the pair holds the dark form: 12 & 7 = 4, so
            // bright red is red with bold.
            const int shownForeground = c.brightAsBold ? foreground & 7 : foreground;
            // This pair is not looked up: its colours are taken as palette 7 on 0, which are also
            // terminal colours 7 and 0.
            const PairColours colours = style.pair == kLightGreyOnBlackPair
                                            ? PairColours{7, 0}
                                            : ColoursOfPair(style.pair, c.depth);
            EXPECT_EQ(colours.foreground, TerminalColourOf(shownForeground));
            EXPECT_EQ(colours.background, TerminalColourOf(background));
            // emplace leaves an existing entry alone, so on a clash `it` still names the earlier
            // cell. All 128 cells must be fresh: 128 pairs without bold, or 64 pairs with and
            // without it.
            const auto [it, fresh] =
                seen.emplace(std::pair{style.pair, style.bold}, std::pair{foreground, background});
            EXPECT_TRUE(fresh) << "same look as fg " << it->second.first << " bg "
                               << it->second.second;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CellStyle, ColourDepths,
                         testing::Values(DepthCase{"sixteen", ColourDepth::Sixteen, 127, false},
                                         DepthCase{"eight", ColourDepth::Eight, 63, true}));

TEST(CellStyle, LightGreyOnBlackIsPairZero) {
    EXPECT_EQ(StyleOf(CellOf(7, 0), ColourDepth::Sixteen).pair, kLightGreyOnBlackPair);
    // White becomes 15 & 7 = 7 at this depth and so shares the pair of light grey; only bold sets
    // it apart.
    EXPECT_EQ(StyleOf(CellOf(15, 0), ColourDepth::Eight).pair, kLightGreyOnBlackPair);
}

TEST(CellStyle, BlinkIsKeptAtEveryDepth) {
    // The monochrome depth is included because blink does not depend on colour pairs.
    for (ColourDepth depth : {ColourDepth::Sixteen, ColourDepth::Eight, ColourDepth::None}) {
        EXPECT_TRUE(StyleOf(CellOf(15, 0, true), depth).blink);
        EXPECT_FALSE(StyleOf(CellOf(15, 0, false), depth).blink);
    }
}

struct MonochromeCase {
    int foreground;
    int background;
    bool reverse;
    bool bold;
};

std::ostream& operator<<(std::ostream& out, const MonochromeCase& c) {
    return out << "fg " << c.foreground << " bg " << c.background;
}

class Monochrome : public testing::TestWithParam<MonochromeCase> {};

// Without colours the pair stays the same whatever the cell. Backgrounds 7 and 3 are shown in
// reverse while 0 and 1 are not, and foreground 15 is bold either way.
TEST_P(Monochrome, LightBackgroundsInReverse) {
    const MonochromeCase& c = GetParam();
    const CellStyle style = StyleOf(CellOf(c.foreground, c.background), ColourDepth::None);
    EXPECT_EQ(style.reverse, c.reverse);
    EXPECT_EQ(style.bold, c.bold);
    EXPECT_EQ(style.pair, kLightGreyOnBlackPair);
}

INSTANTIATE_TEST_SUITE_P(
    CellStyle, Monochrome,
    testing::Values(MonochromeCase{7, 0, false, false}, MonochromeCase{15, 0, false, true},
                    MonochromeCase{0, 7, true, false}, MonochromeCase{15, 7, true, true},
                    MonochromeCase{0, 3, true, false}, MonochromeCase{15, 1, false, true}));

}  // namespace
}  // namespace quilm

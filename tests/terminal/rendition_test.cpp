// The look of each cell at every colour depth: the terminal's own colours, the 256-colour
// cube, exact colours, bold for bright colours on eight, reverse video without colour.
#include "terminal/rendition.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "support/printers.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

// Takes PC colour numbers and narrows them to a byte without a check. The tests stay within 0 to
// 15 for the foreground and 0 to 7 for the background. The cell's other members keep their
// defaults.
Cell CellOf(int foreground, int background, bool blink = false) {
    Cell cell;
    cell.foreground = static_cast<std::uint8_t>(foreground);
    cell.background = static_cast<std::uint8_t>(background);
    cell.blink = blink;
    return cell;
}

// In each row `expected` is filled in member order: foreground, background, bold, blink, reverse.
// Members left out keep Rendition's defaults, so {12, 0, false, true} is colour 12 on 0, not bold,
// blinking.
struct LookCase {
    const char* name;
    ColourDepth depth;
    // Both colours are PC numbers, with blue in bit 0 and red in bit 2. The terminal's numbers
    // have these two swapped, so PC 1 is expected as 4 and PC 6 as 3. The bright bit, 8, stays
    // where it is: PC 9 becomes 12.
    int foreground;
    int background;
    bool blink;
    Rendition expected;
};

class CellLook : public testing::TestWithParam<LookCase> {};

// Compares member by member, so a failure tells which attribute is off.
TEST_P(CellLook, IsTheRenditionOfItsColours) {
    const LookCase& c = GetParam();
    const Rendition r = RenditionOf(CellOf(c.foreground, c.background, c.blink), c.depth);
    EXPECT_EQ(r.foreground, c.expected.foreground);
    EXPECT_EQ(r.background, c.expected.background);
    EXPECT_EQ(r.bold, c.expected.bold);
    EXPECT_EQ(r.blink, c.expected.blink);
    EXPECT_EQ(r.reverse, c.expected.reverse);
}

// Terminal colours: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
INSTANTIATE_TEST_SUITE_P(
    Rendition, CellLook,
    testing::Values(
        LookCase{"SixteenListText", ColourDepth::Sixteen, 15, 7, false, {15, 7}},
        LookCase{"SixteenBlueOnRed", ColourDepth::Sixteen, 1, 4, false, {4, 1}},
        LookCase{"SixteenBrownOnCyan", ColourDepth::Sixteen, 6, 3, false, {3, 6}},
        LookCase{
            "SixteenLightBlueBlinking", ColourDepth::Sixteen, 9, 0, true, {12, 0, false, true}},
        LookCase{"EightBrightIsBold", ColourDepth::Eight, 15, 7, false, {7, 7, true}},
        LookCase{"EightLightRed", ColourDepth::Eight, 12, 1, false, {1, 4, true}},
        LookCase{"EightDark", ColourDepth::Eight, 6, 0, false, {3, 0}},
        LookCase{"IndexedListText", ColourDepth::Indexed256, 15, 7, false, {231, 248}},
        LookCase{"IndexedBrownOnBlack", ColourDepth::Indexed256, 6, 0, false, {130, 16}},
        LookCase{
            "IndexedDarkGreyBlinking", ColourDepth::Indexed256, 8, 1, true, {240, 19, false, true}},
        LookCase{"DirectListText",
                 ColourDepth::Direct,
                 15,
                 7,
                 false,
                 {ExactColour(0xFFFFFF), ExactColour(0xAAAAAA)}},
        LookCase{"DirectBlack",
                 ColourDepth::Direct,
                 0,
                 0,
                 false,
                 {ExactColour(0x000000), ExactColour(0x000000)}},
        LookCase{"MonochromeGreyOnBlack", ColourDepth::None, 7, 0, false, {}},
        LookCase{"MonochromeBrightIsBold", ColourDepth::None, 15, 0, false, {-1, -1, true}},
        LookCase{"MonochromeLightBackground",
                 ColourDepth::None,
                 0,
                 7,
                 false,
                 {-1, -1, false, false, true}},
        LookCase{
            "MonochromeBrightOnLight", ColourDepth::None, 15, 7, true, {-1, -1, true, true, true}},
        LookCase{
            "MonochromeBlackOnCyan", ColourDepth::None, 0, 3, false, {-1, -1, false, false, true}},
        LookCase{"MonochromeWhiteOnBlue", ColourDepth::None, 15, 1, false, {-1, -1, true}}),
    [](const testing::TestParamInfo<LookCase>& param) { return std::string(param.param.name); });

// The PC palette, and the 256-colour entries for it: the cube is 16 + 36r + 6g + b with the
// levels 0, 95, 135, 175, 215, 255, the grey ramp 232 + k for 8 + 10k.
struct PcColour {
    // Stands for a foreground throughout; the numbers below 8 are tried as backgrounds too.
    int pc;
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
    std::uint32_t rgb;
    int indexed;
};
// PC 6, for example, is 0xAA5500: the nearest levels are 175, 95 and 0, steps 3, 1 and 0, so its
// entry is 16 + 108 + 6 = 130. The greys 7 and 8 come from the ramp, which is nearer: 0xAA is 170,
// and entry 248 shows 168 where the cube has 175.
constexpr PcColour kPcColours[] = {
    {0, 0x000000, 16},   {1, 0x0000AA, 19},   {2, 0x00AA00, 34},   {3, 0x00AAAA, 37},
    {4, 0xAA0000, 124},  {5, 0xAA00AA, 127},  {6, 0xAA5500, 130},  {7, 0xAAAAAA, 248},
    {8, 0x555555, 240},  {9, 0x5555FF, 63},   {10, 0x55FF55, 83},  {11, 0x55FFFF, 87},
    {12, 0xFF5555, 203}, {13, 0xFF55FF, 207}, {14, 0xFFFF55, 227}, {15, 0xFFFFFF, 231},
};

// Turns an entry back into its colour. The index must be 16 to 255; a lower one would make n
// negative and read outside the levels. Entry 130 gives n = 114, steps 3, 1 and 0, hence 0xAF5F00.
std::uint32_t RgbOfEntry(int index) {
    // The factor copies the grey into all three channels: 248 gives 168, or 0xA8A8A8. The lightest
    // entry, 255, gives 238, so no channel spills into the next.
    if (index >= 232) return static_cast<std::uint32_t>(8 + 10 * (index - 232)) * 0x010101;
    static constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
    const int n = index - 16;
    return static_cast<std::uint32_t>(kLevels[n / 36] << 16 | kLevels[n / 6 % 6] << 8 |
                                      kLevels[n % 6]);
}

// Checks the indexed colour twice: against the table, and by working out what that entry shows, so
// a wrong number in the table would be noticed as well.
TEST(Rendition, ThePcPaletteAsExactAndAsIndexedColours) {
    for (const PcColour& c : kPcColours) {
        SCOPED_TRACE(testing::Message() << "PC colour " << c.pc);
        EXPECT_EQ(RenditionOf(CellOf(c.pc, 0), ColourDepth::Direct).foreground, ExactColour(c.rgb));
        if (c.pc < 8) {
            EXPECT_EQ(RenditionOf(CellOf(0, c.pc), ColourDepth::Direct).background,
                      ExactColour(c.rgb));
        }
        const TerminalColour indexed =
            RenditionOf(CellOf(c.pc, 0), ColourDepth::Indexed256).foreground;
        EXPECT_EQ(indexed, c.indexed);
        // Entries 0-15 are the terminal's own colours, whatever its theme made of them.
        ASSERT_GE(indexed, 16);
        // These two bounds are fatal because RgbOfEntry can't take an entry outside them. A
        // failure ends the whole test, leaving later colours unchecked.
        ASSERT_LT(indexed, 256);
        const std::uint32_t shown = RgbOfEntry(indexed);
        for (int shift : {16, 8, 0}) {
            const int want = static_cast<int>((c.rgb >> shift) & 0xFF);
            const int got = static_cast<int>((shown >> shift) & 0xFF);
            // Ten is the widest gap the palette needs: 0x55 is 85 and the nearest cube level is
            // 95. 0xAA misses its level 175 by only 5.
            EXPECT_LE(std::abs(want - got), 10) << "channel at bit " << shift;
        }
    }
}

// Two cells that look different on the PC look different on the terminal.
TEST(Rendition, EveryColourPairHasItsOwnLook) {
    // Monochrome is left out because pairs must coincide there: the table above expects white on
    // black and white on blue to be the same bold text.
    for (ColourDepth depth :
         {ColourDepth::Eight, ColourDepth::Sixteen, ColourDepth::Indexed256, ColourDepth::Direct}) {
        // Starts empty for each depth, since looks need to differ only within one. Bold belongs to
        // the key because with eight colours PC 7 and 15 share foreground 7 and differ in nothing
        // else.
        std::map<std::tuple<TerminalColour, TerminalColour, bool>, std::pair<int, int>> seen;
        for (int background = 0; background < 8; ++background) {
            for (int foreground = 0; foreground < 16; ++foreground) {
                const Rendition r = RenditionOf(CellOf(foreground, background), depth);
                // When the look is already there, emplace leaves the map alone and returns the
                // earlier entry, so the message can name both pairs.
                const auto [it, fresh] =
                    seen.emplace(std::tuple{r.foreground, r.background, r.bold},
                                 std::pair{foreground, background});
                EXPECT_TRUE(fresh) << "depth " << static_cast<int>(depth) << ": fg " << foreground
                                   << " bg " << background << " looks like fg " << it->second.first
                                   << " bg " << it->second.second;
            }
        }
    }
}

// An ANSI terminal: bold, blink and reverse as numbers, colours 0-255 through setaf's forms.
TerminalCapabilities AnsiTerminal() {
    TerminalCapabilities t;
    t.bold = "\x1b[1m";
    t.blink = "\x1b[5m";
    t.reverse = "\x1b[7m";
    t.plain = "\x1b[m";
    t.foreground = [](int n) { return "\x1b[38;5;" + std::to_string(n) + "m"; };
    t.background = [](int n) { return "\x1b[48;5;" + std::to_string(n) + "m"; };
    // Readable marks instead of escape sequences show that the exact-colour functions were used
    // and with which number: 0x0000AA arrives as 170.
    t.exactForeground = [](int rgb) { return "<fg " + std::to_string(rgb) + ">"; };
    t.exactBackground = [](int rgb) { return "<bg " + std::to_string(rgb) + ">"; };
    return t;
}

struct ChangeCase {
    const char* name;
    // Empty when the terminal's present look is unknown. The whole look is then expected, opening
    // with a 0 that clears earlier attributes; otherwise only what differs is sent.
    std::optional<Rendition> from;
    Rendition to;
    // True expects one sequence of ANSI numbers, false the terminal's own capability functions,
    // with a separate sequence for each colour.
    bool ansi;
    std::string expected;
};

class ColourChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(ColourChange, SendsTheColourInTheTerminalsForm) {
    const ChangeCase& c = GetParam();
    // Built anew for each case, as the next line changes it.
    TerminalCapabilities terminal = AnsiTerminal();
    terminal.ansiAttributes = c.ansi;
    EXPECT_EQ(ChangeRendition(c.from, c.to, terminal), c.expected);
}

// In SixteenStaysShort, 12 is bright colour 4 and is sent as 90 + 4 = 94, not in the longer 38;5
// form. The delta cases keep one colour the same and expect no bytes for it.
INSTANTIATE_TEST_SUITE_P(
    Rendition, ColourChange,
    testing::Values(
        ChangeCase{"IndexedWhole", std::nullopt, {231, 248}, true, "\x1b[0;38;5;231;48;5;248m"},
        ChangeCase{"IndexedDelta", Rendition{231, 248}, {16, 248}, true, "\x1b[38;5;16m"},
        ChangeCase{"ExactWhole",
                   std::nullopt,
                   {ExactColour(0xFFFFFF), ExactColour(0xAAAAAA), false, true},
                   true,
                   "\x1b[0;5;38;2;255;255;255;48;2;170;170;170m"},
        ChangeCase{"ExactDelta",
                   Rendition{ExactColour(0xFFFFFF), ExactColour(0xAAAAAA)},
                   {ExactColour(0xFFFFFF), ExactColour(0x0000AA)},
                   true,
                   "\x1b[48;2;0;0;170m"},
        ChangeCase{"SixteenStaysShort", Rendition{7, 0}, {12, 0}, true, "\x1b[94m"},
        ChangeCase{"TerminfoIndexed",
                   Rendition{231, 248},
                   {130, 16},
                   false,
                   "\x1b[38;5;130m\x1b[48;5;16m"},
        ChangeCase{"TerminfoExact",
                   Rendition{ExactColour(0xFFFFFF), ExactColour(0xAAAAAA)},
                   {ExactColour(0xFFFFFF), ExactColour(0x0000AA)},
                   false,
                   "<bg 170>"}),
    [](const testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quilm

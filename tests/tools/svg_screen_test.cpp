// The SVG pictures of the screen: colours, glyphs, escaping, blink and the drawn line glyphs.
#include "svg_screen.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/printers.h"
#include "support/text_checks.h"
#include "svg_glyphs.h"

namespace quilm::pictures {
namespace {

using test::Contains;

using test::PrintTo;  // a table case shows its name

// The search resumes one character after each match, so overlapping matches count too. Tests pass
// an opening such as "<rect" without its attributes, which counts the elements of that kind
// whatever they hold.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(SvgScreen, BlankScreenIsOneBlackRectangle) {
    Screen screen;
    // The colour is set before the clear so that the cleared cells are black on black. Another
    // background would need rectangles of its own, and the count of one below would fail.
    screen.SetColour(0, 0);
    screen.ClearScreen();
    const std::string svg = ScreenToSvg(screen, "blank");
    // 80 columns of 10 units by 25 rows of 20.
    EXPECT_TRUE(Contains(svg, "width=\"800\" height=\"500\""));
    EXPECT_EQ(Count(svg, "<rect"), 1);
    EXPECT_EQ(Count(svg, "<text"), 0);
    EXPECT_EQ(Count(svg, "class=\"blink\""), 0);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(SvgScreen, RunsOfColourAndEscapedText) {
    Screen screen;
    screen.SetColour(0, 0);
    screen.ClearScreen();
    screen.SetColour(15, 1);
    // Locate takes the row, then the column, both from 1. Row 2, column 3 therefore starts at x =
    // (3 - 1) * 10 = 20 and y = (2 - 1) * 20 = 20.
    screen.Locate(2, 3);
    screen.PrintText("A&<>");
    screen.SetColour(14, 1);
    // Converted to code page 437, é is one byte and fills one cell, so the blue background spans
    // five cells, 50 units.
    screen.PrintText(FromUtf8("é"));
    const std::string svg = ScreenToSvg(screen, "runs");
    // Columns 3-7 of row 2 share one blue background and split into two runs of text by colour.
    EXPECT_TRUE(
        Contains(svg, "<rect x=\"20\" y=\"20\" width=\"50\" height=\"20\" fill=\"#0000aa\"/>"));
    // Each character has an x of its own, which keeps the columns whatever the font's advance. An
    // entity such as &amp; is one character and takes one x. The baseline lies 15 below the cell's
    // top: 20 + 15 = 35.
    EXPECT_TRUE(
        Contains(svg, "<text x=\"20 30 40 50\" y=\"35\" fill=\"#ffffff\">A&amp;&lt;&gt;</text>"));
    EXPECT_TRUE(Contains(svg, "<text x=\"60\" y=\"35\" fill=\"#ffff55\">é</text>"));
}

TEST(SvgScreen, BlinkingGlyphsBlinkAndTheirBackgroundStays) {
    Screen screen;
    screen.SetColour(7, 0);
    screen.ClearScreen();
    // Adding 16 to a foreground makes it blink: 31 is bright white, blinking. Background 7 is the
    // #aaaaaa looked for below.
    screen.SetColour(15 + 16, 7);
    screen.Locate(3, 2);
    screen.PrintText(Text(1, '\x10'));
    const std::string svg = ScreenToSvg(screen, "blink");
    const auto group = svg.find("<g class=\"blink\">");
    ASSERT_NE(group, std::string::npos);
    EXPECT_GT(svg.find("►"), group);
    // A missing fill fails here as well, because npos is larger than any position.
    EXPECT_LT(svg.find("fill=\"#aaaaaa\""), group) << "the background is drawn outside the blink";
    EXPECT_TRUE(Contains(svg, "attributeName=\"visibility\""));
}

TEST(SvgScreen, LineAndBlockGlyphsAreDrawnNotTyped) {
    Screen screen;
    screen.SetColour(12, 0);
    screen.ClearScreen();
    screen.Locate(1, 1);
    screen.PrintText(FromUtf8("─█▀"));
    const std::string svg = ScreenToSvg(screen, "shapes");
    EXPECT_EQ(Count(svg, "<text"), 0);
    // The left arm of ─, from the cell's edge to its centre at (5, 10). The right arm is a line of
    // its own.
    EXPECT_TRUE(Contains(svg, "<line x1=\"0\" y1=\"10\" x2=\"5\" y2=\"10\"/>"));
    EXPECT_TRUE(
        Contains(svg, "<rect x=\"10\" y=\"0\" width=\"10\" height=\"20\" fill=\"#ff5555\"/>"));
    EXPECT_TRUE(
        Contains(svg, "<rect x=\"20\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff5555\"/>"));
}

struct BoxCase {
    const char* name;
    char32_t glyph;
    std::vector<std::string> lines;  // every line of the glyph in the cell at (0, 0)
};

// Each case gives one glyph and the coordinates its lines must have in a cell 10 wide and 20 high,
// whose centre is (5, 10).
class BoxGlyphs : public testing::TestWithParam<BoxCase> {};

// The lines of each arm end where the lines of the other arms are, so corners and tees close.
TEST_P(BoxGlyphs, LinesMeet) {
    const BoxCase& c = GetParam();
    const auto shape = GlyphShape(c.glyph, 0, 0, "#fff");
    // Stops the test here, since the lines below read the value inside the optional.
    ASSERT_TRUE(shape.has_value());
    // The count rules out extra lines, which the search for each expected line would not notice.
    EXPECT_EQ(Count(*shape, "<line"), static_cast<int>(c.lines.size()));
    for (const std::string& line : c.lines) EXPECT_TRUE(Contains(*shape, line));
}

// In ╔ the outer vertical at x = 3 runs up to y = 8, the outer horizontal, and the inner one at x
// = 7 stops at y = 12, the inner horizontal. In ╥ each single arm passes the centre to the farther
// vertical, x = 7 from the left and x = 3 from the right, so the two overlap.
INSTANTIATE_TEST_SUITE_P(
    Table, BoxGlyphs,
    testing::Values(
        BoxCase{
            "single corner",
            U'┌',
            {"x1=\"5\" y1=\"20\" x2=\"5\" y2=\"10\"", "x1=\"10\" y1=\"10\" x2=\"5\" y2=\"10\""}},
        BoxCase{"double corner",
                U'╔',
                {"x1=\"3\" y1=\"20\" x2=\"3\" y2=\"8\"", "x1=\"7\" y1=\"20\" x2=\"7\" y2=\"12\"",
                 "x1=\"10\" y1=\"8\" x2=\"3\" y2=\"8\"", "x1=\"10\" y1=\"12\" x2=\"7\" y2=\"12\""}},
        BoxCase{"double tee",
                U'╠',
                {"x1=\"3\" y1=\"0\" x2=\"3\" y2=\"12\"", "x1=\"7\" y1=\"0\" x2=\"7\" y2=\"8\"",
                 "x1=\"3\" y1=\"20\" x2=\"3\" y2=\"8\"", "x1=\"7\" y1=\"20\" x2=\"7\" y2=\"12\"",
                 "x1=\"10\" y1=\"8\" x2=\"7\" y2=\"8\"", "x1=\"10\" y1=\"12\" x2=\"7\" y2=\"12\""}},
        BoxCase{
            "single across double",
            U'╥',
            {"x1=\"3\" y1=\"20\" x2=\"3\" y2=\"10\"", "x1=\"7\" y1=\"20\" x2=\"7\" y2=\"10\"",
             "x1=\"0\" y1=\"10\" x2=\"7\" y2=\"10\"", "x1=\"10\" y1=\"10\" x2=\"3\" y2=\"10\""}}),
    [](const testing::TestParamInfo<BoxCase>& p) {
        std::string name = p.param.name;
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so "single
        // corner" becomes single_corner.
        for (char& ch : name) ch = ch == ' ' ? '_' : ch;
        return name;
    });

TEST(SvgScreen, TheSixteenColourPalette) {
    EXPECT_EQ(PaletteColour(0), "#000000");
    EXPECT_EQ(PaletteColour(6), "#aa5500");  // brown, not dark yellow
    EXPECT_EQ(PaletteColour(7), "#aaaaaa");
    EXPECT_EQ(PaletteColour(8), "#555555");
    // 12 is 8 + 4: the bright bit adds 0x55 to each channel of red, #aa0000.
    EXPECT_EQ(PaletteColour(12), "#ff5555");
    EXPECT_EQ(PaletteColour(15), "#ffffff");
}

}  // namespace
}  // namespace quilm::pictures

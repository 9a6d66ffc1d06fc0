// The console's cells from the screen's: the glyph in UTF-16 and the PC attribute, blink as a
// bright background.
#include "windows/console_frame.h"

#include <gtest/gtest.h>

namespace quilm {
namespace {

TEST(ConsoleFrame, TheAttributeIsThePcOne) {
    EXPECT_EQ(AttributeOf(Cell{'A', 14, 1, false}), 0x1E);  // yellow on blue
    EXPECT_EQ(AttributeOf(Cell{'A', 7, 0, false}), 0x07);
    EXPECT_EQ(AttributeOf(Cell{'A', 15, 4, true}), 0xCF) << "blink as a bright background";
}

TEST(ConsoleFrame, EachCellShowsItsGlyphInItsColours) {
    Screen screen;
    screen.SetColour(Blinking(12), 3);
    screen.Locate(25, 79);
    screen.PrintGlyphs(std::string("\xC4\x01", 2));
    screen.Locate(1, 1);
    screen.PrintGlyphs(std::string(1, '\0'));
    const ConsoleFrame frame = FrameOf(screen);
    EXPECT_EQ(frame[24][78].Char.UnicodeChar, L'\u2500');
    EXPECT_EQ(frame[24][79].Char.UnicodeChar, L'\u263A');
    EXPECT_EQ(frame[24][79].Attributes, 0xBC);
    EXPECT_EQ(frame[0][0].Char.UnicodeChar, L' ') << "byte 0 shows as a blank";
    EXPECT_EQ(frame[0][1].Attributes, 0x07);
}

}  // namespace
}  // namespace quilm

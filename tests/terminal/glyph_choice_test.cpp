// What reaches the terminal for each screen byte: never a control code, boxes as boxes.
#include "terminal/glyph_choice.h"

#include <gtest/gtest.h>

#include <string_view>

#include "console/cp437.h"

namespace quilm {
namespace {

// Checks ChooseGlyph in both its modes, first over all 256 byte values for rules that must hold
// everywhere, then over a table of single glyphs for the exact result. Passing true asks for
// Unicode characters, passing false for line-drawing letters or plain ASCII. The table names its
// glyphs in UTF-8, and FromUtf8 turns each into the screen byte that ChooseGlyph takes. No state
// is shared, so the tests can run in any order.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The letters of the terminal line-drawing set that the stand-ins may use.
constexpr std::string_view kLineDrawingLetters = "lqkxmjtuwvnaos0fgyz{}~`+,-.";

TEST(GlyphChoice, UnicodeTerminalGetsNoControlCodeForAnyByte) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 0; code < 256; ++code) {
        const TerminalGlyph glyph = ChooseGlyph(static_cast<std::uint8_t>(code), true);
        EXPECT_EQ(glyph.kind, TerminalGlyph::Kind::Unicode) << code;
        EXPECT_FALSE(IsControl(glyph.character)) << "byte " << code;
        // Being free of control codes is not enough: the character must also be the one GlyphOf
        // gives, so byte 0x1B has to arrive as its glyph and not as ESC.
        EXPECT_EQ(glyph.character, GlyphOf(static_cast<std::uint8_t>(code))) << code;
    }
}

TEST(GlyphChoice, OtherTerminalsGetLineDrawingOrPrintableAscii) {
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        const TerminalGlyph glyph = ChooseGlyph(byte, false);
        if (glyph.kind == TerminalGlyph::Kind::LineDrawing) {
            EXPECT_NE(kLineDrawingLetters.find(static_cast<char>(glyph.character)),
                      std::string_view::npos)
                << "byte " << code;
        } else {
            EXPECT_EQ(glyph.kind, TerminalGlyph::Kind::Ascii) << code;
            EXPECT_GE(glyph.character, 0x20U) << "byte " << code;
            EXPECT_LE(glyph.character, 0x7EU) << "byte " << code;
        }
        const char standIn = AsciiStandIn(byte);
        EXPECT_TRUE(standIn >= 0x20 && standIn <= 0x7E) << "stand-in of byte " << code;
    }
}

TEST(GlyphChoice, AsciiStaysItselfEverywhere) {
    // Stops at 0x7E, since 0x7F is DEL and has to be replaced by something else.
    for (int code = 0x20; code < 0x7F; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        EXPECT_EQ(ChooseGlyph(byte, false).character, static_cast<char32_t>(code));
        EXPECT_EQ(ChooseGlyph(byte, true).character, static_cast<char32_t>(code));
    }
}

struct StandInCase {
    const char* glyph;  // as UTF-8
    TerminalGlyph::Kind kind;
    // For LineDrawing this is the letter that selects the shape, so 'q' stands for a horizontal
    // line; for Ascii it is the character shown.
    char character;
};

std::ostream& operator<<(std::ostream& out, const StandInCase& c) {
    return out << c.glyph;
}

class StandIns : public testing::TestWithParam<StandInCase> {};

TEST_P(StandIns, ReadLikeTheGlyph) {
    const StandInCase& c = GetParam();
    const Text code = FromUtf8(c.glyph);
    // Ends the test before code[0] is read if nothing was converted, and catches a table entry
    // that is more than one screen character.
    ASSERT_EQ(code.size(), 1U);
    const TerminalGlyph glyph = ChooseGlyph(static_cast<std::uint8_t>(code[0]), false);
    EXPECT_EQ(glyph.kind, c.kind);
    EXPECT_EQ(glyph.character, static_cast<char32_t>(c.character));
}

constexpr auto kLine = TerminalGlyph::Kind::LineDrawing;
constexpr auto kAscii = TerminalGlyph::Kind::Ascii;

// The frames and boxes of every screen, double lines included, then other glyphs.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NonUnicodeTerminal, StandIns,
    testing::Values(StandInCase{"┌", kLine, 'l'}, StandInCase{"─", kLine, 'q'},
                    StandInCase{"┐", kLine, 'k'}, StandInCase{"│", kLine, 'x'},
                    StandInCase{"└", kLine, 'm'}, StandInCase{"┘", kLine, 'j'},
                    StandInCase{"╔", kLine, 'l'}, StandInCase{"╗", kLine, 'k'},
                    StandInCase{"╠", kLine, 't'}, StandInCase{"╣", kLine, 'u'},
                    StandInCase{"═", kLine, 'q'}, StandInCase{"║", kLine, 'x'},
                    StandInCase{"╝", kLine, 'j'}, StandInCase{"╚", kLine, 'm'},
                    StandInCase{"┼", kLine, 'n'}, StandInCase{"╬", kLine, 'n'},
                    StandInCase{"█", kLine, '0'}, StandInCase{"▀", kLine, 'o'},
                    StandInCase{"▄", kLine, 's'}, StandInCase{"░", kLine, 'a'},
                    StandInCase{"►", kLine, '+'}, StandInCase{"◄", kLine, ','},
                    StandInCase{"↑", kLine, '-'}, StandInCase{"↓", kLine, '.'},
                    StandInCase{"£", kLine, '}'}, StandInCase{"°", kLine, 'f'},
                    StandInCase{"é", kAscii, 'e'}, StandInCase{"Ç", kAscii, 'C'},
                    StandInCase{"Ü", kAscii, 'U'}, StandInCase{"½", kAscii, '%'},
                    StandInCase{"α", kAscii, 'a'}, StandInCase{"☺", kAscii, 'o'},
                    StandInCase{"♪", kAscii, 'd'}, StandInCase{"⌂", kAscii, '^'}));
// clang-format on

}  // namespace
}  // namespace quilm

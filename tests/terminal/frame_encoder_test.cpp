// The frame encoder: exact bytes for the small changes that matter most, and a test terminal
// showing exactly the new screen after any sequence of frames.
#include "terminal/frame_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "console/cp437.h"
#include "random_screens.h"
#include "support/printers.h"
#include "support/text_checks.h"
#include "vt_screen.h"

namespace quilm {
namespace {

using test::Contains;

using test::PrintTo;  // a table case shows its name

std::string Csi(int a, int b, char final) {
    return "\x1b[" + std::to_string(a) + ";" + std::to_string(b) + final;
}

// The strings of a colour terminal that speaks UTF-8, as a terminfo entry would give them.
TerminalCapabilities AnsiTerminal() {
    TerminalCapabilities t;
    t.moveTo = [](int r, int c) { return Csi(r + 1, c + 1, 'H'); };
    t.columnTo = [](int c) { return "\x1b[" + std::to_string(c + 1) + "G"; };
    t.right = [](int n) { return "\x1b[" + std::to_string(n) + "C"; };
    t.clear = "\x1b[H\x1b[2J";
    t.scrollRegion = [](int top, int bottom) { return Csi(top + 1, bottom + 1, 'r'); };
    t.scrollUp = "\n";
    t.scrollDown = "\x1bM";
    t.hideCursor = "\x1b[?25l";
    t.showCursor = "\x1b[?25h";
    t.plain = "\x1b(B\x1b[m";
    t.bold = "\x1b[1m";
    t.blink = "\x1b[5m";
    t.reverse = "\x1b[7m";
    t.foreground = [](int n) { return "\x1b[" + std::to_string(n < 8 ? 30 + n : 82 + n) + "m"; };
    t.background = [](int n) { return "\x1b[" + std::to_string(n < 8 ? 40 + n : 92 + n) + "m"; };
    for (int code = 0; code < 256; ++code)
        t.glyphs[code] = ChooseGlyph(static_cast<std::uint8_t>(code), true);
    return t;
}

// Eight colours and bold, attributes only through the terminal's own strings, and the
// line-drawing set for the boxes.
TerminalCapabilities EightColourTerminal() {
    TerminalCapabilities t = AnsiTerminal();
    t.depth = ColourDepth::Eight;
    t.ansiAttributes = false;
    t.columnTo = {};
    t.lineDrawingOn = "\x1b(0";
    t.lineDrawingOff = "\x1b(B";
    for (int code = 0; code < 256; ++code)
        t.glyphs[code] = ChooseGlyph(static_cast<std::uint8_t>(code), false);
    return t;
}

// The PC colours from the 256-colour cube and grey ramp, merged into one sequence per change.
TerminalCapabilities IndexedTerminal() {
    TerminalCapabilities t = AnsiTerminal();
    t.depth = ColourDepth::Indexed256;
    return t;
}

// The PC colours exact, through the terminal's own strings and the line-drawing set.
TerminalCapabilities DirectTerminal() {
    TerminalCapabilities t = EightColourTerminal();
    t.depth = ColourDepth::Direct;
    const auto exact = [](int base) {
        return [base](int rgb) {
            return "\x1b[" + std::to_string(base) + ";2;" + std::to_string(rgb >> 16) + ";" +
                   std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF) + "m";
        };
    };
    t.exactForeground = exact(38);
    t.exactBackground = exact(48);
    return t;
}

// An xterm's cheaper ways as well: repeats, erases in the colour in force, inserts and
// deletes, scrolls without a cursor move, the region reset in short, steps up.
TerminalCapabilities XtermTerminal() {
    TerminalCapabilities t = AnsiTerminal();
    const auto count = [](char final) {
        return [final](int n) {
            return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final;
        };
    };
    t.up = "\x1b[A";
    t.scrollUpBy = count('S');
    t.scrollDownBy = count('T');
    t.regionReset = "\x1b[r";
    t.repeat = [](int n) { return "\x1b[" + std::to_string(n) + "b"; };
    t.insertBlanks = count('@');
    t.deleteCells = count('P');
    t.eraseCells = count('X');
    t.eraseToRowEnd = "\x1b[K";
    t.backgroundErase = true;
    return t;
}

// Cursor moves longer than any usual terminal's, their numbers written with leading zeros.
TerminalCapabilities LongMovesTerminal() {
    TerminalCapabilities t = AnsiTerminal();
    const auto padded = [](int n) {
        const std::string digits = std::to_string(n);
        return std::string(10 - digits.size(), '0') + digits;
    };
    t.moveTo = [=](int r, int c) { return "\x1b[" + padded(r + 1) + ";" + padded(c + 1) + "H"; };
    t.columnTo = [=](int c) { return "\x1b[" + padded(c + 1) + "G"; };
    t.right = [=](int n) { return "\x1b[" + padded(n) + "C"; };
    return t;
}

// tmux: one-byte repeats only, no erase in the colour in force, and the box lines on offer from
// the line-drawing set as well.
TerminalCapabilities TmuxTerminal() {
    TerminalCapabilities t = XtermTerminal();
    t.backgroundErase = false;
    t.lineDrawingOn = "\x1b(0";
    t.lineDrawingOff = "\x1b(B";
    for (int code = 0; code < 256; ++code)
        t.lineDrawingLetters[code] = SameInLineDrawing(static_cast<std::uint8_t>(code));
    return t;
}

using Draw = std::function<void(Screen&)>;

Screen Drawn(const Draw& draw) {
    Screen screen;
    screen.SetCursorVisible(false);
    draw(screen);
    return screen;
}

// The bytes of the frame that draws `after` over `before`, the blank screen and then `before`
// having been sent already, so that the cursor and the attributes are where `before` left them.
std::string SecondFrame(const Draw& before, const Draw& after,
                        TerminalCapabilities terminal = AnsiTerminal()) {
    FrameEncoder encoder(std::move(terminal));
    encoder.Invalidate(kScreenRows);
    encoder.Encode(Drawn([](Screen&) {}));
    encoder.Encode(Drawn(before));
    return encoder.Encode(Drawn([&](Screen& s) {
        before(s);
        after(s);
    }));
}

void Nothing(Screen&) {}

Draw At(int row, int column, int foreground, int background, std::string text) {
    return [=](Screen& s) {
        s.Locate(row, column);
        s.SetColour(foreground, background);
        s.PrintText(FromUtf8(text));
    };
}

Draw Both(Draw a, Draw b) {
    return [=](Screen& s) {
        a(s);
        b(s);
    };
}

// Rows 3..20 hold the lines from `first` on, as the list window does, each of its own letter.
Text ListLine(int line) {
    return Text(70, static_cast<char>('a' + line % 26));
}

Draw ListFrom(int first) {
    return [=](Screen& s) {
        for (int row = 3; row <= 20; ++row) {
            s.Locate(row, 1);
            s.PrintText(ListLine(first + row));
        }
    };
}

struct FrameCase {
    const char* name;
    Draw before;
    Draw after;
    std::string expected;
};

class FrameBytes : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameBytes, AreTheShortest) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(SecondFrame(c.before, c.after), c.expected);
}

const std::string kRestOfRow(10, ' ');

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameBytes,
    testing::Values(
        FrameCase{"NothingChanged", At(5, 10, 14, 1, "text"), Nothing, ""},
        FrameCase{"OneCell", Nothing, At(5, 10, 7, 0, "X"), "\x1b[5;10HX"},
        FrameCase{"BlinkTurnedOn", At(3, 5, 15, 7, "A"), At(3, 5, 31, 7, "A"), "\b\x1b[5mA"},
        FrameCase{"BlinkTurnedOff", At(3, 5, 31, 7, "A"), At(3, 5, 15, 7, "A"), "\b\x1b[25mA"},
        FrameCase{"ForegroundAlone", At(3, 5, 15, 7, "A"), At(3, 5, 4, 7, "A"), "\b\x1b[31mA"},
        FrameCase{"ShortGapSentAgain", Nothing, Both(At(5, 10, 7, 0, "AB"), At(5, 14, 7, 0, "C")),
                  "\x1b[5;10HAB  C"},
        FrameCase{"LongGapMovedOver", Nothing, Both(At(5, 10, 7, 0, "A"), At(5, 30, 7, 0, "B")),
                  "\x1b[5;10HA\x1b[30GB"},
        FrameCase{"NextRowByLineFeed", Nothing, Both(At(5, 10, 7, 0, "A"), At(6, 10, 7, 0, "B")),
                  "\x1b[5;10HA\n\bB"},
        FrameCase{"BandScrolledUp", ListFrom(0), ListFrom(1),
                  "\x1b[3;20r\x1b[20;1H\n" + ListLine(21) + kRestOfRow + "\x1b[1;25r"},
        // The marker that scrolls up with its row is erased before the scroll, next to the
        // cursor, instead of after it, a row up.
        FrameCase{"BandScrolledWithTheMarkerStaying", Both(ListFrom(0), At(20, 75, 7, 0, "X")),
                  Both(Both(ListFrom(1), At(19, 75, 7, 0, " ")), At(20, 75, 7, 0, "X")),
                  "\b \x1b[3;20r\x1b[20;1H\n" + ListLine(21) + "    X     \x1b[1;25r"},
        FrameCase{"BandScrolledDown", ListFrom(1), ListFrom(0),
                  "\x1b[3;20r\x1b[3;1H\x1bM" + ListLine(3) + kRestOfRow + "\x1b[1;25r"}),
    [](const testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

class FrameBytesWithCheaperWays : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameBytesWithCheaperWays, AreTheShortest) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(SecondFrame(c.before, c.after, XtermTerminal()), c.expected);
}

// A field of text in a box on row 20, as the edit box shows it.
Draw Field(const std::string& text) {
    return Both(
        At(20, 5, 15, 3, "\xe2\x94\x82"),
        Both(At(20, 6, 15, 3, text), At(20, 6 + static_cast<int>(text.size()), 7, 0, "  ")));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameBytesWithCheaperWays,
    testing::Values(
        FrameCase{"RunOfOneCharacterRepeated", Nothing, At(5, 10, 7, 0, std::string(12, 'x')),
                  "\x1b[5;10Hx\x1b[11b"},
        FrameCase{"ShortRunWrittenOut", Nothing, At(5, 10, 7, 0, "xxx"), "\x1b[5;10Hxxx"},
        // No terminal is asked to repeat more than one byte.
        FrameCase{"LineDrawnOut", Nothing, At(5, 10, 7, 0, "\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80"),
                  "\x1b[5;10H\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80"},
        FrameCase{"BlanksToTheRowEndErased", At(5, 1, 7, 1, std::string(80, 'a')),
                  At(5, 3, 7, 1, std::string(78, ' ')), "\raa\x1b[K"},
        FrameCase{"UpByAStep", At(6, 10, 7, 0, "A"), At(5, 11, 7, 0, "B"), "\x1bMB"},
        FrameCase{"TypedCharacterInsertedTheEndMended", Field("abcdefghijklmnop"),
                  Field("xabcdefghijklmno"), "\x1b[6G\x1b[@x\x1b[22G\x1b[37;40m\x1b[K"},
        FrameCase{"DeletedCharacterTheEndMended", Field("abcdefghijklmnop"),
                  Field("bcdefghijklmnop "), "\x1b[6G\x1b[P\x1b[21G \x1b[80G\x1b[37;40m "},
        // Only the field moves: a cell is taken out at its end, so the edge after it stays.
        FrameCase{"TypedCharacterInABoxMovesOnlyTheField",
                  Both(Field("abcdefghijklmnop"), At(20, 40, 15, 7, "\xe2\x94\x82 edge")),
                  Both(Field("xabcdefghijklmno"), At(20, 40, 15, 7, "\xe2\x94\x82 edge")),
                  "\x1b[21G\x1b[P\x1b[6G\x1b[@\x1b[46mx"},
        FrameCase{"DeletedCharacterInABoxMovesOnlyTheField",
                  Both(Field("abcdefghijklmnop"), At(20, 40, 15, 7, "\xe2\x94\x82 edge")),
                  Both(Field("bcdefghijklmnop "), At(20, 40, 15, 7, "\xe2\x94\x82 edge")),
                  "\x1b[6G\x1b[P\x1b[21G\x1b[@\x1b[46m "},
        // The region stays set for the next scroll; the rows move without a cursor move.
        FrameCase{"BandScrolledUpTheRegionKept", ListFrom(0), ListFrom(1),
                  "\x1b[3;20r\x1b[S\x1b[20;1Hv\x1b[69b\x1b[K"},
        FrameCase{"BandScrolledDownTheRegionKept", ListFrom(1), ListFrom(0),
                  "\x1b[3;20r\x1b[T\x1b[3;1Hd\x1b[69b\x1b[K"}),
    [](const testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

const std::string kRule = "\xe2\x94\x80";  // ─

std::string Rule(int length) {
    std::string rule;
    for (int i = 0; i < length; ++i) rule += kRule;
    return rule;
}

// The cursor parked at `row`, `column` once `draw` has drawn, as every screen of the program
// parks it.
Draw ParkedAt(int row, int column, Draw draw) {
    return [=](Screen& s) {
        draw(s);
        s.ParkCursor(row, column);
    };
}

// Text in the list's colours on rows 10..13, for a box to be drawn over.
Draw ListText() {
    return [](Screen& s) {
        for (int row = 10; row <= 13; ++row) {
            s.Locate(row, 15);
            s.SetColour(0, 7);
            s.PrintText(FromUtf8("abcdefghijklmnopqrstuvwxyz"));
        }
    };
}

// A box on rows 10..12, columns 16..26, in white on green, and its shadow: two cells right of
// its lower rows and a row below it, the text under it shown in grey on black.
Draw BoxWithShadow() {
    const std::string rule = Rule(9);
    return Both(Both(At(10, 16, 15, 2, "\xe2\x94\x8c" + rule + "\xe2\x94\x90"),
                     Both(At(11, 16, 15, 2, "\xe2\x94\x82 QUIT?   \xe2\x94\x82"),
                          At(12, 16, 15, 2, "\xe2\x94\x94" + rule + "\xe2\x94\x98"))),
                Both(Both(At(11, 27, 7, 0, "mn"), At(12, 27, 7, 0, "mn")),
                     At(13, 18, 7, 0, "defghijklmn")));
}

class FrameBytesInPieces : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameBytesInPieces, DrawEachLookTogetherWhereThatIsShorter) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(SecondFrame(c.before, c.after, XtermTerminal()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameBytesInPieces,
    testing::Values(
        // The shadow, then the box: one change of colours, where drawing row by row would
        // change them twice on every row.
        FrameCase{"ShadowApartFromTheBox", ListText(), ParkedAt(11, 24, BoxWithShadow()),
                  "\x1b[18G\x1b[37;40mdefghijklmn\x1bM\b\bmn\x1bM\b\bmn"
                  "\x1b[16G\x1b[97;42m\xe2\x94\x82 QUIT?   \xe2\x94\x82"
                  "\n\x1b[16G\xe2\x94\x94" +
                      Rule(9) +
                      "\xe2\x94\x98"
                      "\x1b[10;16H\xe2\x94\x8c" +
                      Rule(9) + "\xe2\x94\x90\n\b\b\b"},
        // A field's blinking cursor where the cursor is parked on it: the rest of its row after
        // it, and the cells before it last, end where the cursor goes.
        FrameCase{"FieldCursorFirst", Nothing,
                  ParkedAt(20, 7,
                           Both(Both(At(20, 5, 15, 3, "\xe2\x94\x82 "), At(20, 7, 31, 0, "a")),
                                At(20, 8, 15, 3, "bcdef \xe2\x94\x82"))),
                  "\x1b[20;7H\x1b[5;97ma\x1b[25;46mbcdef \xe2\x94\x82\x1b[5G\xe2\x94\x82 "},
        // Blinking red cells in the middle of a row: passing over them and coming back to them
        // would cost more than changing the colours twice.
        FrameCase{"BlinkingCellsKeptInTheirRow", Nothing,
                  ParkedAt(5, 1,
                           Both(Both(At(5, 10, 7, 0, "ab"), At(5, 12, Blinking(4), 0, "XY")),
                                At(5, 14, 7, 0, "cd"))),
                  "\x1b[5;10Hab\x1b[5;31mXY\x1b[25;37mcd\r"},
        // A menu's highlighted letters are written first in the colours of the rest of their
        // words, then again in their own, one change of colours in all.
        FrameCase{"HighlightedLettersAfterTheirWords", Nothing,
                  ParkedAt(3, 8,
                           Both(Both(Both(At(23, 3, 15, 0, "N"), At(23, 4, 7, 0, "ew  ")),
                                     Both(At(23, 8, 15, 0, "O"), At(23, 9, 7, 0, "pen  "))),
                                Both(Both(At(23, 14, 7, 0, "Se"), At(23, 16, 15, 0, "t")),
                                     At(23, 17, 7, 0, "up")))),
                  "\x1b[23;3HNew  Open  Setup\r  \x1b[97mN\x1b[8GO\x1b[7Ct\x1b[3;8H"},
        // A blinking cell never stands in, though written first in the colours after it and
        // then again it would take the fewest bytes.
        FrameCase{"BlinkingCellNeverStandsIn", Nothing,
                  ParkedAt(5, 1,
                           Both(Both(At(5, 10, 7, 0, "a"), At(5, 11, Blinking(4), 0, "X")),
                                At(5, 12, 7, 0, "bc"))),
                  "\x1b[5;10Ha\x1b[1Cbc\b\b\b\x1b[5;31mX\r"}),
    [](const testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

class FrameBytesInsideTmux : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameBytesInsideTmux, TakeBoxLinesFromTheLineDrawingSetWhereThatIsShorter) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(SecondFrame(c.before, c.after, TmuxTerminal()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameBytesInsideTmux,
    testing::Values(
        // Into the set and out again would cost more than the glyph's three bytes.
        FrameCase{"LoneLineAsItsGlyph", Nothing, At(5, 10, 7, 0, "\xe2\x94\x82"),
                  "\x1b[5;10H\xe2\x94\x82"},
        FrameCase{"ShortRuleAsItsGlyphs", Nothing, At(5, 10, 7, 0, Rule(3)),
                  "\x1b[5;10H" + Rule(3)},
        FrameCase{"RuleFromTheSetRepeated", Nothing, At(5, 10, 7, 0, Rule(12)),
                  "\x1b[5;10H\x1b(0q\x1b[11b"},
        FrameCase{"BoxCornersAndRuleInOneGo", Nothing,
                  At(5, 10, 7, 0, "\xe2\x94\x8c" + Rule(10) + "\xe2\x94\x90"),
                  "\x1b[5;10H\x1b(0lq\x1b[9bk"},
        FrameCase{"TextAfterARuleLeavesTheSet", Nothing, At(5, 10, 7, 0, Rule(8) + "ab"),
                  "\x1b[5;10H\x1b(0q\x1b[7b\x1b(Bab"},
        // A colour of its own is a run of its own, weighed alone.
        FrameCase{"RulesOfTwoColours", Nothing,
                  Both(At(5, 10, 7, 0, Rule(8)), At(5, 18, 15, 1, Rule(2))),
                  "\x1b[5;10H\x1b(0q\x1b[7b\x1b[97;44mqq"},
        // The set is still on from the frame before: a lone line costs one byte there.
        FrameCase{"LoneLineWhileTheSetIsOn", At(5, 10, 7, 0, Rule(12)),
                  At(6, 10, 7, 0, "\xe2\x94\x82"), "\n\x1b[10Gx"},
        FrameCase{"TextWhileTheSetIsOn", At(5, 10, 7, 0, Rule(12)), At(6, 10, 7, 0, "ab"),
                  "\n\x1b[10G\x1b(Bab"}),
    [](const testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

TEST(FrameEncoder, AKeptRegionIsNotSetAgainAndIsResetInShortBeforeAClear) {
    FrameEncoder encoder(XtermTerminal());
    encoder.Invalidate(kScreenRows);
    encoder.Encode(Drawn(ListFrom(0)));
    encoder.Encode(Drawn(ListFrom(1)));
    EXPECT_EQ(encoder.Encode(Drawn(ListFrom(2))), "\x1b[S\rw\x1b[69b\x1b[K");
    encoder.Invalidate(kScreenRows);
    const std::string cleared = encoder.Encode(Drawn(ListFrom(2)));
    EXPECT_LT(cleared.find("\x1b[r"), cleared.find("\x1b[H\x1b[2J"));
}

std::string Times(int count, const std::string& glyph) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += glyph;
    return bytes;
}

// A terminal found to repeat any glyph once the program runs: what it shows already stays, and
// from the next frame on a rule goes as one glyph and a repeat.
TEST(FrameEncoder, RepeatsAnyGlyphFromTheFrameAfterItIsSwitchedOn) {
    FrameEncoder encoder(XtermTerminal());
    encoder.Invalidate(kScreenRows);
    encoder.Encode(Drawn(Nothing));
    const Draw rule = At(5, 10, 7, 0, Times(12, "\xe2\x94\x80"));
    EXPECT_EQ(encoder.Encode(Drawn(rule)), "\x1b[5;10H" + Times(12, "\xe2\x94\x80"));
    encoder.RepeatAnyGlyph();
    const Draw doubleRule = At(7, 10, 7, 0, Times(12, "\xe2\x95\x90"));
    EXPECT_EQ(encoder.Encode(Drawn(Both(rule, doubleRule))), "\n\n\x1b[10G\xe2\x95\x90\x1b[11b");
    // Three blocks of three bytes each go as one and a repeat of two, two blocks as they are.
    const Draw blocks = At(9, 10, 7, 0, Times(3, "\xe2\x96\x88") + " " + Times(2, "\xe2\x96\x88"));
    EXPECT_EQ(encoder.Encode(Drawn(Both(Both(rule, doubleRule), blocks))),
              "\n\n\x1b[10G\xe2\x96\x88\x1b[2b \xe2\x96\x88\xe2\x96\x88");
}

// The list window as the main screen has it: the line number on the status row, the lines
// from `first` on in rows 3..20, the blinking marker on the last of them, and the cursor parked
// on it.
Screen ListScrolledTo(int first) {
    Screen screen = Drawn([=](Screen& s) {
        for (int row = 3; row <= 20; ++row) {
            s.Locate(row, 1);
            s.SetColour(15, 7);
            s.PrintText(Text(" ") + ListLine(first + row) + Text(9, ' '));
        }
        s.Locate(20, 2);
        s.SetColour(Blinking(15), 7);
        s.PrintText(">");
        s.Locate(1, 24);
        s.SetColour(15, 0);
        s.PrintText(std::to_string(first % 10));
    });
    screen.ParkCursor(20, 8);
    return screen;
}

// Where the status row's colours are in force, its change is drawn before the scroll, else
// after the row moved in: either way, one change of colours fewer than drawing it in between.
TEST(FrameEncoder, AScrolledListDrawsTheStatusWhereItsColoursAreInForce) {
    FrameEncoder encoder(XtermTerminal());
    encoder.Invalidate(kScreenRows);
    encoder.Encode(ListScrolledTo(0));
    // The list's colours are in force: the status after the row moved in.
    EXPECT_EQ(encoder.Encode(ListScrolledTo(1)),
              "\r u\x1b[3;20r\x1b[S\x1b[20;1H \x1b[5m>\x1b[25mv\x1b[68b\x1b[K"
              "\x1b[1;24H\x1b[40m1\x1b[20;8H");
    // The status row's colours are in force: the status first.
    EXPECT_EQ(encoder.Encode(ListScrolledTo(2)),
              "\x1b[1;24H2\x1b[20;2H\x1b[47mv\x1b[S\r \x1b[5m>\x1b[25mw\x1b[68b\x1b[K\x1b[8G");
}

// An xterm whose saved cursor may be used: it keeps it apart from its alternate screen's.
TerminalCapabilities SavingXtermTerminal() {
    TerminalCapabilities t = XtermTerminal();
    t.saveCursor = "\0337";
    t.restoreCursor = "\0338";
    return t;
}

// The same for the plainest terminals, which the test terminal understands.
TerminalCapabilities SavingAnsiTerminal() {
    TerminalCapabilities t = AnsiTerminal();
    t.saveCursor = "\0337";
    t.restoreCursor = "\0338";
    return t;
}
// Its attributes are reset, and the line-drawing set with them.
TerminalCapabilities SavingEightColourTerminal() {
    TerminalCapabilities t = EightColourTerminal();
    t.saveCursor = "\0337";
    t.restoreCursor = "\0338";
    return t;
}

// The list window with the marker on row 3 + `line` inside it (which blinks), `number` (the
// line number's last digit unless given) in the status row's colours from column 24 of row 1,
// and the cursor parked on the marker's row.
Screen MarkerOn(int line, int number = -1) {
    Screen screen = Drawn([=](Screen& s) {
        for (int row = 3; row <= 20; ++row) {
            s.Locate(row, 1);
            s.SetColour(15, 7);
            s.PrintText(Text(" ") + ListLine(row) + Text(9, ' '));
        }
        s.Locate(3 + line, 2);
        s.SetColour(Blinking(15), 7);
        s.PrintText(">");
        s.Locate(1, 24);
        s.SetColour(15, 0);
        s.PrintText(std::to_string(number < 0 ? line % 10 : number));
    });
    screen.ParkCursor(3 + line, 8);
    return screen;
}

// The whole screen of MarkerOn(4), after a clear.
const std::string kClearedFrame = [] {
    std::string bytes = "\x1b[?25l\x1b[0;37;40m\x1b[H\x1b[2J\x1b[24G\x1b[97m4\r\n\n\x1b[47m";
    for (int row = 3; row <= 20; ++row) {
        const char letter = static_cast<char>('a' + row);
        bytes += row == 7 ? std::string(" \x1b[5m>\x1b[25m") + letter + "\x1b[68b"
                          : std::string(" ") + letter + "\x1b[69b";
        bytes += row < 20 ? "\x1b[K\r\n" : "\x1b[K";
    }
    return bytes + "\x1b[7;8H";
}();

struct SavedCursorCase {
    const char* name;
    std::function<void(FrameEncoder&)> between;  // before the frame of line 4
    std::vector<std::string> frames;             // of lines 2, 3, 4 and 5
};

class SavedCursor : public testing::TestWithParam<SavedCursorCase> {};

// The line number is written at the same place frame after frame: the second frame that moves
// there in full saves the cursor there, in the status row's colours, and from then on it is
// put back there, which brings those colours with it.
TEST_P(SavedCursor, IsSavedWhereTheFramesKeepGoingAndPutBackThere) {
    const SavedCursorCase& c = GetParam();
    FrameEncoder encoder(SavingXtermTerminal());
    encoder.Invalidate(kScreenRows);
    encoder.Encode(MarkerOn(0));
    encoder.Encode(MarkerOn(1));
    std::vector<std::string> frames;
    for (int line = 2; line <= 5; ++line) {
        if (line == 4) c.between(encoder);
        frames.push_back(encoder.Encode(MarkerOn(line)));
    }
    EXPECT_EQ(frames, c.frames);
}

// A number that grows a digit starts where the cursor was saved; its last digit, one cell on,
// is reached from there by the digit before it sent again, until two frames have gone there and
// the cursor is saved there instead.
TEST(SavedCursor, IsPutBackBesideTheCellAndMovedThereUntilSavedThere) {
    FrameEncoder encoder(SavingXtermTerminal());
    encoder.Invalidate(kScreenRows);
    for (int line = 6; line <= 9; ++line) encoder.Encode(MarkerOn(line - 5, line));
    std::vector<std::string> frames;
    for (int line = 10; line <= 13; ++line)
        frames.push_back(encoder.Encode(MarkerOn(line - 5, line)));
    EXPECT_EQ(frames, (std::vector<std::string>{"\033810\x1b[7;2H\x1b[47mh\n\b\x1b[5m>\x1b[8G",
                                                "\033811\x1b[8;2H\x1b[47mi\n\b\x1b[5m>\x1b[8G",
                                                "\03381\03372\x1b[9;2H\x1b[47mj\n\b\x1b[5m>\x1b[8G",
                                                "\03383\x1b[10;2H\x1b[47mk\n\b\x1b[5m>\x1b[8G"}));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SavedCursor,
    testing::Values(
        SavedCursorCase{"SavedAndPutBack",
                        [](FrameEncoder&) {},
                        {"\x1b[1;24H\03372\x1b[4;2H\x1b[47me\n\b\x1b[5m>\x1b[8G",
                         "\03383\x1b[5;2H\x1b[47mf\n\b\x1b[5m>\x1b[8G",
                         "\03384\x1b[6;2H\x1b[47mg\n\b\x1b[5m>\x1b[8G",
                         "\03385\x1b[7;2H\x1b[47mh\n\b\x1b[5m>\x1b[8G"}},
        // The terminal shows what it may after a resize or a stop: nothing saved is trusted,
        // and the place is saved again only once two frames have moved there in full.
        SavedCursorCase{"ForgottenAfterAnInvalidate",
                        [](FrameEncoder& encoder) { encoder.Invalidate(kScreenRows); },
                        {"\x1b[1;24H\03372\x1b[4;2H\x1b[47me\n\b\x1b[5m>\x1b[8G",
                         "\03383\x1b[5;2H\x1b[47mf\n\b\x1b[5m>\x1b[8G", kClearedFrame,
                         "\r h\n\b\x1b[5m>\x1b[1;24H\x1b[25;40m5\x1b[8;8H"}}),
    [](const testing::TestParamInfo<SavedCursorCase>& param) {
        return std::string(param.param.name);
    });

// With background erase the cleared screen is taken to be blank in the colours it was cleared
// in, so only the other cells are written.
TEST(FrameEncoder, FirstFrameWithBackgroundEraseClearsInTheMostCommonColours) {
    FrameEncoder encoder(XtermTerminal());
    encoder.Invalidate(kScreenRows);
    EXPECT_EQ(
        encoder.Encode(Drawn(Both(At(1, 1, 7, 4, std::string(80, ' ')), At(1, 1, 7, 0, "Q")))),
        "\x1b[?25l\x1b[0;37;40m\x1b[H\x1b[2JQ\x1b[41m\x1b[K");
}

// Erased cells may be shown or reported in the terminal's own colours, so all are written.
TEST(FrameEncoder, FirstFrameClearsHidesTheCursorAndWritesEveryCell) {
    FrameEncoder encoder(AnsiTerminal());
    encoder.Invalidate(kScreenRows);
    std::string expected = "\x1b[?25l\x1b[m\x1b[H\x1b[2J\x1b[37;40mQ" + std::string(79, ' ');
    for (int row = 2; row <= kScreenRows; ++row) expected += "\r\n" + std::string(80, ' ');
    EXPECT_EQ(encoder.Encode(Drawn(At(1, 1, 7, 0, "Q"))), expected);
}

TEST(FrameEncoder, ShowsTheCursorWhereTheScreenHasIt) {
    FrameEncoder encoder(AnsiTerminal());
    encoder.Invalidate(kScreenRows);
    Screen screen = Drawn(Nothing);
    encoder.Encode(screen);
    screen.Locate(2, 3);
    screen.SetCursorVisible(true);
    EXPECT_EQ(encoder.Encode(screen), "\x1b[2;3H\x1b[?25h");
    EXPECT_EQ(encoder.Encode(screen), "");
}

TEST(FrameEncoder, NoGlyphTableCanBringAControlCharacterThrough) {
    TerminalCapabilities terminal = AnsiTerminal();
    terminal.glyphs['a'] = {TerminalGlyph::Kind::Unicode, 0x1B};
    terminal.glyphs['b'] = {TerminalGlyph::Kind::Unicode, 0x9B};
    terminal.glyphs['c'] = {TerminalGlyph::Kind::Ascii, 0x7F};
    terminal.glyphs['d'] = {TerminalGlyph::Kind::LineDrawing, 0x07};
    EXPECT_EQ(SecondFrame(Nothing, At(1, 1, 7, 0, "abcd"), terminal), "\x1b[1;1H????");
}

TEST(FrameEncoder, EightColoursTurnAttributesOffByAResetAndKeepTheLineDrawingSetRight) {
    // After the reset the line-drawing set is chosen again, as the reset may have ended it.
    EXPECT_EQ(SecondFrame(At(1, 1, 15, 1, "│"), At(1, 1, 7, 1, "│"), EightColourTerminal()),
              "\b\x1b(B\x1b[m\x1b[37m\x1b[44m\x1b(0x");
}

struct RenditionCase {
    const char* name;
    std::optional<Rendition> from;
    Rendition to;
    bool ansi;
    std::string expected;
};

class RenditionChange : public testing::TestWithParam<RenditionCase> {};

TEST_P(RenditionChange, SendsOnlyWhatChanged) {
    const RenditionCase& c = GetParam();
    TerminalCapabilities terminal = c.ansi ? AnsiTerminal() : EightColourTerminal();
    EXPECT_EQ(ChangeRendition(c.from, c.to, terminal), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, RenditionChange,
    testing::Values(
        RenditionCase{"UnknownGetsEverything",
                      std::nullopt,
                      {15, 1, false, true, false},
                      true,
                      "\x1b[0;5;97;41m"},
        RenditionCase{"SameIsNothing", Rendition{7, 0}, {7, 0}, true, ""},
        RenditionCase{"BackgroundAlone", Rendition{7, 0}, {7, 4}, true, "\x1b[44m"},
        RenditionCase{"TwoPartsInOneSequence", Rendition{7, 0, true}, {1, 0}, true, "\x1b[22;31m"},
        RenditionCase{
            "ResetWhenShorter", Rendition{1, 2, true, true, true}, {1, 2}, true, "\x1b[0;31;42m"},
        RenditionCase{"TerminfoAddsAlone", Rendition{7, 0}, {7, 0, true}, false, "\x1b[1m"},
        RenditionCase{"TerminfoDropsByReset",
                      Rendition{7, 0, true},
                      {7, 0},
                      false,
                      "\x1b(B\x1b[m\x1b[37m\x1b[40m"}),
    [](const testing::TestParamInfo<RenditionCase>& param) {
        return std::string(param.param.name);
    });

// What the test terminal must show for a cell of the screen. A blank's foreground and
// boldness cannot be seen, and an erase does not set them.
test::VtCell Expected(const Cell& cell, const TerminalCapabilities& terminal) {
    const TerminalGlyph& glyph = terminal.glyphs[cell.character];
    return {glyph.character, glyph.kind == TerminalGlyph::Kind::LineDrawing,
            RenditionOf(cell, terminal.depth)};
}

bool LooksTheSame(const test::VtCell& shown, const test::VtCell& wanted) {
    if (shown.character != wanted.character || shown.lineDrawing != wanted.lineDrawing)
        return false;
    const Rendition& a = shown.rendition;
    const Rendition& b = wanted.rendition;
    const bool blank = wanted.character == ' ' && !wanted.rendition.reverse;
    if (blank) return a.background == b.background && a.blink == b.blink && a.reverse == b.reverse;
    return a == b;
}

// On a terminal of `rows` rows: the rows it has, and the cursor where the screen shows it or,
// hidden, where the screen parks it (on the last row when that one is lower).
void ExpectTerminalShows(const test::VtScreen& vt, const Screen& screen,
                         const TerminalCapabilities& terminal, int step, int rows = kScreenRows) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kScreenColumns; ++c) {
            const test::VtCell wanted = Expected(screen.At(r + 1, c + 1), terminal);
            ASSERT_TRUE(LooksTheSame(vt.At(r, c), wanted))
                << "step " << step << " row " << r + 1 << " column " << c + 1 << ": shows U+"
                << std::hex << static_cast<unsigned>(vt.At(r, c).character) << ", wanted U+"
                << static_cast<unsigned>(wanted.character);
        }
    }
    ASSERT_EQ(vt.CursorShown(), screen.CursorVisible()) << "step " << step;
    const bool visible = screen.CursorVisible();
    if (visible || screen.ParkedRow() > 0) {
        const int row = visible ? screen.CursorRow() : screen.ParkedRow();
        ASSERT_EQ(vt.Row(), std::min(row, rows) - 1) << "step " << step;
        ASSERT_EQ(vt.Column(), (visible ? screen.CursorColumn() : screen.ParkedColumn()) - 1)
            << "step " << step;
    }
}

struct TerminalKind {
    const char* name;
    TerminalCapabilities (*capabilities)();
};

class EveryFrame : public testing::TestWithParam<TerminalKind> {};

TEST_P(EveryFrame, LeavesTheTerminalShowingTheScreen) {
    const TerminalCapabilities terminal = GetParam().capabilities();
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        FrameEncoder encoder(terminal);
        encoder.Invalidate(kScreenRows);
        test::VtScreen vt;
        Screen screen;
        for (int step = 0; step < 60; ++step) {
            for (int n = std::uniform_int_distribution<int>(1, 4)(random); n > 0; --n)
                test::RandomChange(screen, random);
            if (step == 30) encoder.Invalidate(kScreenRows);  // as after a resize
            ASSERT_TRUE(vt.Feed(encoder.Encode(screen))) << vt.Error() << " at step " << step;
            ExpectTerminalShows(vt, screen, terminal, step);
            if (HasFatalFailure()) return;
        }
    }
}

// A cell written again at one of a few places frame after frame, as the line number is (two
// of them side by side, as its digits are), in one of two looks, at times a box line, with the
// other changes around it: where the cursor is saved there and put back, the colours it brings must
// be the ones shown, and the glyph must come from the character set in force, whether the terminal
// puts the set back with the cursor (as the test terminal does) or not.
TEST_P(EveryFrame, ShowsTheScreenWhereCellsAreWrittenAtThePlacesOfTheFramesBefore) {
    const TerminalCapabilities terminal = GetParam().capabilities();
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        FrameEncoder encoder(terminal);
        encoder.Invalidate(kScreenRows);
        test::VtScreen vt;
        Screen screen;
        for (int step = 0; step < 60; ++step) {
            for (int n = pick(0, 2); n > 0; --n) test::RandomChange(screen, random);
            screen.Locate(pick(0, 3) == 0 ? 12 : 1, pick(24, 25));
            // Two looks, so that the colours saved there are often the ones wanted again.
            const bool status = pick(0, 1) == 0;
            screen.SetColour(status ? 15 : Blinking(0), status ? 0 : 7);
            screen.PrintGlyphs(Text(1, static_cast<char>(pick(0, 2) == 0 ? 196 : pick(48, 57))));
            if (step == 40) encoder.Invalidate(kScreenRows);
            ASSERT_TRUE(vt.Feed(encoder.Encode(screen))) << vt.Error() << " at step " << step;
            ExpectTerminalShows(vt, screen, terminal, step);
            if (HasFatalFailure()) return;
        }
    }
}

// An invalidate says the terminal no longer shows what the encoder sent: after a stop and a
// continue the shell has used it, and a frame it took only in part left the cursor and the
// colours wherever that part ended. The next frame then trusts nothing of before: not the
// cells, the cursor's place or whether it is shown, the colours or the character set. The
// screen is in one colour, so that nothing but the invalidate can make the next frame set it
// again: where the terminal erases in the colour in force, the clear is made in that colour,
// and where it has no clear at all, every cell is drawn.
TEST_P(EveryFrame, AfterAnInvalidateTrustsNothingTheTerminalShowed) {
    for (const char* variant : {"as it is", "erasing in colour", "without a clear"}) {
        SCOPED_TRACE(variant);
        TerminalCapabilities terminal = GetParam().capabilities();
        if (variant == std::string("erasing in colour")) terminal.backgroundErase = true;
        if (variant == std::string("without a clear")) terminal.clear.clear();
        const Screen screen = Drawn([](Screen& s) {
            s.SetColour(15, 1);
            s.ClearScreen();
            for (int row = 2; row <= 24; row += 3) s.PrintLineAt(row, 3 * row, "quilm");
        });
        FrameEncoder encoder(terminal);
        encoder.Invalidate(kScreenRows);
        test::VtScreen vt;
        ASSERT_TRUE(vt.Feed(encoder.Encode(screen))) << vt.Error();
        // What another program may leave: its colours, the line-drawing set where the
        // terminal has one, the cursor shown and moved, its own text.
        const std::string set = terminal.lineDrawingOn.empty() ? "" : "\x1b(0";
        ASSERT_TRUE(vt.Feed("\x1b[1;5;31;42m" + set + "\x1b[?25h\x1b[12;40Hqqqq\x1b[3;7Hxyz"))
            << vt.Error();
        encoder.Invalidate(kScreenRows);
        ASSERT_TRUE(vt.Feed(encoder.Encode(screen))) << vt.Error();
        ExpectTerminalShows(vt, screen, terminal, 1);
        if (HasFatalFailure()) return;
    }
}

// A terminal of 23 or 24 rows shows the rows it has, and nothing scrolls them away.
TEST(ShorterTerminal, EveryFrameLeavesItShowingTheRowsItHas) {
    for (const int rows : {23, 24}) {
        for (const TerminalKind kind : {TerminalKind{"Ansi", AnsiTerminal},
                                        TerminalKind{"EightColours", EightColourTerminal}}) {
            const TerminalCapabilities terminal = kind.capabilities();
            for (unsigned seed = 1; seed <= 20; ++seed) {
                SCOPED_TRACE(testing::Message()
                             << rows << " rows, " << kind.name << ", seed " << seed);
                std::mt19937 random(seed);
                FrameEncoder encoder(terminal);
                encoder.Invalidate(rows);
                test::VtScreen vt(rows);
                Screen screen;
                for (int step = 0; step < 60; ++step) {
                    for (int n = std::uniform_int_distribution<int>(1, 4)(random); n > 0; --n)
                        test::RandomChange(screen, random);
                    ASSERT_TRUE(vt.Feed(encoder.Encode(screen))) << vt.Error() << " at " << step;
                    ExpectTerminalShows(vt, screen, terminal, step, rows);
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
}

// The rows move up with the blank rows below them, past the bottom of the terminal too; the
// scrolling region must end on the terminal's last row.
TEST(ShorterTerminal, RowsMovedUpScrollOnlyTheRowsItHas) {
    const auto rowsFrom = [](int first) {
        return [=](Screen& s) {
            for (int row = 1; row + first <= 23; ++row) {
                s.Locate(row, 1);
                s.PrintText(ListLine(first + row));
            }
        };
    };
    FrameEncoder encoder(AnsiTerminal());
    encoder.Invalidate(23);
    test::VtScreen vt(23);
    for (int first = 0; first < 3; ++first) {
        const Screen screen = Drawn(rowsFrom(first));
        const std::string bytes = encoder.Encode(screen);
        ASSERT_TRUE(vt.Feed(bytes)) << vt.Error() << " at " << first;
        if (first > 0) {
            EXPECT_TRUE(Contains(bytes, "\x1b[1;23r")) << first;
        }
        ExpectTerminalShows(vt, screen, AnsiTerminal(), first, 23);
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, EveryFrame,
                         testing::Values(TerminalKind{"Ansi", AnsiTerminal},
                                         TerminalKind{"EightColours", EightColourTerminal},
                                         TerminalKind{"Indexed", IndexedTerminal},
                                         TerminalKind{"Direct", DirectTerminal},
                                         TerminalKind{"LongMoves", LongMovesTerminal},
                                         TerminalKind{"SavingAnsi", SavingAnsiTerminal},
                                         TerminalKind{"SavingEightColours",
                                                      SavingEightColourTerminal}),
                         [](const testing::TestParamInfo<TerminalKind>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace quilm

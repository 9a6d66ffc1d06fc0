// The terminfo entries Debian ships, read as the program reads them: no padding in anything it
// sends, and the palette each kind of terminal gets.
#include "terminal/terminfo_terminal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/environment.h"
#include "support/printers.h"
#include "support/text_checks.h"
#include "terminal/frame_encoder.h"

namespace quilm {
namespace {

using test::Contains;

using test::PrintTo;  // a table case shows its name

// The variables by which a terminal says what it is, beyond TERM and COLORTERM; unset when
// nullptr.
struct TerminalSays {
    const char* xtermVersion = nullptr;
    const char* tmux = nullptr;
    const char* sty = nullptr;
};

TerminfoTerminal Load(const char* type, const char* colorterm = nullptr,
                      const char* palette = nullptr, bool unicode = true,
                      const TerminalSays& says = {}) {
    test::Environment environment;
    environment.Set("TERM", type);
    environment.Set("COLORTERM", colorterm);
    environment.Set("XTERM_VERSION", says.xtermVersion);
    environment.Set("TMUX", says.tmux);
    environment.Set("STY", says.sty);
    return LoadTerminfoTerminal(unicode, ChosenPalette(palette).choice);
}

// Everything the program can send for this terminal, filled in for typical values.
std::vector<std::string> EverythingSent(const TerminfoTerminal& terminal) {
    // Both moveTo members are called untested, so a terminal passed in must be able to address the
    // cursor. The other callable members are tested first, because an entry may lack them.
    const TerminalCapabilities& t = terminal.capabilities;
    std::vector<std::string> sent = {
        terminal.enter,  terminal.leave,  terminal.plain, t.left,       t.down,
        t.toLineStart,   t.clear,         t.scrollUp,     t.scrollDown, t.hideCursor,
        t.showCursor,    t.plain,         t.bold,         t.blink,      t.reverse,
        t.lineDrawingOn, t.lineDrawingOff};
    // Rows and columns count from 0 here: (24, 79) is row 25, column 80 on the terminal.
    sent.push_back(terminal.moveTo(24, 79));
    sent.push_back(t.moveTo(3, 7));
    if (t.columnTo) sent.push_back(t.columnTo(9));
    if (t.right) sent.push_back(t.right(3));
    if (t.scrollRegion) sent.push_back(t.scrollRegion(2, 19));
    sent.insert(sent.end(), {t.up, t.regionReset, t.eraseToRowEnd});
    // These take a single number. The list holds pointers, so the callables are looked at in place
    // and not copied, and those the entry lacks are skipped.
    for (const auto* number :
         {&t.upBy, &t.downBy, &t.rowTo, &t.leftBy, &t.scrollUpBy, &t.scrollDownBy, &t.repeat,
          &t.insertBlanks, &t.deleteCells, &t.eraseCells}) {
        if (*number) sent.push_back((*number)(2));
    }
    // Samples from below 8, from 8 to 15 and from the 256-colour range. They are passed whatever
    // the depth of the terminal, since the results are only searched for padding and not checked
    // as colours.
    for (int colour : {0, 7, 9, 15, 19, 231}) {
        if (t.foreground) sent.push_back(t.foreground(colour));
        if (t.background) sent.push_back(t.background(colour));
    }
    // PC brown (170, 85, 0) and PC blue (0, 0, 170) as 0xRRGGBB.
    if (t.exactForeground) sent.push_back(t.exactForeground(0xAA5500));
    if (t.exactBackground) sent.push_back(t.exactBackground(0x0000AA));
    return sent;
}

// A screen with every colour, blinking, the box glyphs, and a band of rows moved.
std::string FramesFor(const TerminalCapabilities& capabilities) {
    // One encoder makes both frames: the first draws everything after Invalidate, the second is
    // worked out against the first. A fresh encoder for the second would never get to move rows.
    FrameEncoder encoder(capabilities);
    encoder.Invalidate(kScreenRows);
    Screen screen;
    for (int row = 1; row <= 24; ++row) {
        screen.Locate(row, 1);
        // Foregrounds run from 1 to 24 and backgrounds from 0 to 7, so row 9 asks for 9 on 1. The
        // values above 15 are the blinking ones.
        screen.SetColour(row, row % 8);
        // A hex escape takes in every hex digit after it, so each one here is followed by a
        // backslash, a space or the end of the literal. The text itself must never contain "$<",
        // or the padding search would find it.
        screen.PrintGlyphs("\xC9\xCD\xBB\xBA\xC4 line " + std::to_string(row) + " \x10\xDB");
    }
    // Has to come before the scroll below, so that the encoder knows the rows that then move.
    std::string bytes = encoder.Encode(screen);
    // A new line on row 24 moves the rows above up, and hiding the cursor adds that string to the
    // second frame.
    screen.Locate(24, 1);
    screen.NewLine();
    screen.SetCursorVisible(false);
    return bytes + encoder.Encode(screen);
}

class EveryTerminal : public testing::TestWithParam<const char*> {};

TEST_P(EveryTerminal, SendsNoPaddingAsText) {
    for (const bool unicode : {true, false}) {
        const TerminfoTerminal terminal = Load(GetParam(), nullptr, nullptr, unicode);
        for (const std::string& bytes : EverythingSent(terminal))
            EXPECT_FALSE(Contains(bytes, "$<"));
        const std::string frames = FramesFor(terminal.capabilities);
        EXPECT_FALSE(Contains(frames, "$<"));
    }
}

INSTANTIATE_TEST_SUITE_P(TerminfoTerminal, EveryTerminal,
                         testing::Values("xterm", "xterm-256color", "screen", "screen-256color",
                                         "tmux-256color", "linux", "vt100", "vt102", "vt220",
                                         "rxvt-unicode-256color", "ansi"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             // Test names may hold only letters, digits and underscores, so
                             // "xterm-256color" becomes "xterm_256color".
                             std::string name = param.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST(TerminfoTerminal, PaddedStringsKeepWhatTheyDo) {
    // vt100: bold=\E[1m$<2>, sgr0=\E[m\017$<2>, cup=\E[%i%p1%d;%p2%dH$<5>, clear=\E[H\E[J$<50>.
    const TerminfoTerminal vt100 = Load("vt100");
    EXPECT_EQ(vt100.capabilities.bold, "\x1b[1m");
    EXPECT_EQ(vt100.capabilities.plain, "\x1b[m\x0f");
    // The %i in cup adds one to both numbers, so 4 and 9 go out as 5 and 10.
    EXPECT_EQ(vt100.capabilities.moveTo(4, 9), "\x1b[5;10H");
    EXPECT_EQ(vt100.capabilities.clear, "\x1b[H\x1b[J");
}

// A number that is left out means 1: the status row and the first column are reached for less.
TEST(TerminfoTerminal, CursorMovesLeaveOutTheFirstRowAndColumn) {
    const TerminalCapabilities xterm = Load("xterm-256color").capabilities;
    EXPECT_EQ(xterm.moveTo(0, 0), "\x1b[H");
    EXPECT_EQ(xterm.moveTo(4, 0), "\x1b[5H");
    EXPECT_EQ(xterm.moveTo(0, 23), "\x1b[;24H");
    EXPECT_EQ(xterm.moveTo(4, 9), "\x1b[5;10H");
}

struct PaddingCase {
    const char* name;
    const char* capability;
    const char* sent;
};

class Padding : public testing::TestWithParam<PaddingCase> {};

TEST_P(Padding, IsDroppedAndNothingElse) {
    EXPECT_EQ(WithoutPadding(GetParam().capability), GetParam().sent);
}

// A mark is "$<", a number that may have a fraction, then perhaps * or /, then ">". Anything short
// of that is ordinary text and stays: "a$<>b" has no number and "a$<5b" is never closed.
INSTANTIATE_TEST_SUITE_P(
    TerminfoTerminal, Padding,
    testing::Values(PaddingCase{"AtTheEnd", "\x1b[1m$<2>", "\x1b[1m"},
                    PaddingCase{"InTheMiddle", "\x1b[?5h$<100/>\x1b[?5l", "\x1b[?5h\x1b[?5l"},
                    PaddingCase{"Proportional", "\x1b[L$<5*>", "\x1b[L"},
                    PaddingCase{"WithFraction", "x$<1.5*/>y", "xy"},
                    PaddingCase{"TwoOfThem", "$<2>a$<3>", "a"},
                    PaddingCase{"NoNumber", "a$<>b", "a$<>b"},
                    PaddingCase{"NotClosed", "a$<5b", "a$<5b"},
                    PaddingCase{"LoneDollar", "$5$", "$5$"}, PaddingCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<PaddingCase>& param) { return std::string(param.param.name); });

struct PaletteCase {
    const char* name;
    const char* type;
    const char* colorterm;
    const char* palette;
    ColourDepth depth;
    std::string listText;  // what a cell of the list (15 on 7) asks for, from the default look
    TerminalSays says = {};
};

class Palette : public testing::TestWithParam<PaletteCase> {};

TEST_P(Palette, EachKindOfTerminalGetsItsColours) {
    const PaletteCase& c = GetParam();
    const TerminfoTerminal terminal = Load(c.type, c.colorterm, c.palette, true, c.says);
    EXPECT_EQ(terminal.capabilities.depth, c.depth);
    const Rendition list = RenditionOf(Cell{'a', 15, 7, false}, terminal.capabilities.depth);
    EXPECT_EQ(ChangeRendition(Rendition{}, list, terminal.capabilities), c.listText);
}

INSTANTIATE_TEST_SUITE_P(
    TerminfoTerminal, Palette,
    testing::Values(
        PaletteCase{"Cube", "xterm-256color", nullptr, nullptr, ColourDepth::Indexed256,
                    "\x1b[38;5;231;48;5;248m"},
        PaletteCase{"CubeAskedFor", "tmux-256color", nullptr, "pc", ColourDepth::Indexed256,
                    "\x1b[38;5;231;48;5;248m"},
        PaletteCase{"CubeOnRxvt", "rxvt-unicode-256color", nullptr, nullptr,
                    ColourDepth::Indexed256, "\x1b[38;5;231;48;5;248m"},
        PaletteCase{"TrueColour", "xterm-256color", "truecolor", nullptr, ColourDepth::Direct,
                    "\x1b[38;2;255;255;255;48;2;170;170;170m"},
        PaletteCase{"TwentyFourBit", "screen-256color", "24bit", nullptr, ColourDepth::Direct,
                    "\x1b[38;2;255;255;255;48;2;170;170;170m"},
        PaletteCase{"DirectColourEntry", "xterm-direct", nullptr, nullptr, ColourDepth::Direct,
                    "\x1b[38:2::255:255:255m\x1b[48:2::170:170:170m"},
        PaletteCase{"TerminalsOwn", "xterm-256color", "truecolor", "terminal", ColourDepth::Sixteen,
                    "\x1b[97;47m"},
        PaletteCase{"OtherColourTerm", "xterm-256color", "yes", nullptr, ColourDepth::Indexed256,
                    "\x1b[38;5;231;48;5;248m"},
        PaletteCase{"EightColours", "xterm", "truecolor", nullptr, ColourDepth::Eight,
                    "\x1b[1;37;47m"},
        PaletteCase{"LinuxConsole", "linux", nullptr, nullptr, ColourDepth::Eight, "\x1b[1;37;47m"},
        // Stock xterm: an entry of 8 colours, a terminal of 256.
        PaletteCase{"XtermItself",
                    "xterm",
                    nullptr,
                    nullptr,
                    ColourDepth::Indexed256,
                    "\x1b[38;5;231;48;5;248m",
                    {.xtermVersion = "XTerm(379)"}},
        PaletteCase{"XtermItselfWithTrueColour",
                    "xterm",
                    "truecolor",
                    nullptr,
                    ColourDepth::Direct,
                    "\x1b[38;2;255;255;255;48;2;170;170;170m",
                    {.xtermVersion = "XTerm(379)"}},
        PaletteCase{"XtermItselfInItsOwnColours",
                    "xterm",
                    nullptr,
                    "terminal",
                    ColourDepth::Sixteen,
                    "\x1b[97;47m",
                    {.xtermVersion = "XTerm(379)"}},
        PaletteCase{"XtermItselfWithSixteenColours",
                    "xterm-16color",
                    nullptr,
                    nullptr,
                    ColourDepth::Indexed256,
                    "\x1b[38;5;231;48;5;248m",
                    {.xtermVersion = "XTerm(379)"}},
        PaletteCase{"TmuxInsideXterm",
                    "xterm",
                    nullptr,
                    nullptr,
                    ColourDepth::Eight,
                    "\x1b[1;37;47m",
                    {.xtermVersion = "XTerm(379)", .tmux = "/tmp/tmux-0/default,1,0"}},
        PaletteCase{"ScreenInsideXterm",
                    "xterm",
                    nullptr,
                    nullptr,
                    ColourDepth::Eight,
                    "\x1b[1;37;47m",
                    {.xtermVersion = "XTerm(379)", .sty = "1234.pts-0.host"}},
        PaletteCase{"ScreenEntryInXterm",
                    "screen",
                    nullptr,
                    nullptr,
                    ColourDepth::Eight,
                    "\x1b[1;37;47m",
                    {.xtermVersion = "XTerm(379)"}},
        PaletteCase{"EmptyXtermVersion",
                    "xterm",
                    nullptr,
                    nullptr,
                    ColourDepth::Eight,
                    "\x1b[1;37;47m",
                    {.xtermVersion = ""}},
        PaletteCase{"MonochromeEntryInXterm",
                    "vt100",
                    nullptr,
                    nullptr,
                    ColourDepth::None,
                    "\x1b[1;7m",
                    {.xtermVersion = "XTerm(379)"}},
        PaletteCase{"Monochrome", "vt100", nullptr, nullptr, ColourDepth::None, "\x1b[1;7m"}),
    [](const testing::TestParamInfo<PaletteCase>& param) { return std::string(param.param.name); });

struct RepeatCase {
    const char* name;
    const char* type;
    TerminalSays says;
    std::string letters;           // how 40 a's go out
    std::string rule;              // how 40 box rules (─) go out
    const char* answer = nullptr;  // the terminal's name, as it answered the question for it
};

class Repeats : public testing::TestWithParam<RepeatCase> {};

// A run of one glyph is repeated only where the terminal draws the repeat right.
TEST_P(Repeats, AreSentOnlyWhereTheTerminalDrawsThem) {
    const RepeatCase& c = GetParam();
    // The box rules are read in a UTF-8 locale, as the program reads them at start.
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const TerminfoTerminal terminal = Load(c.type, nullptr, "terminal", true, c.says);
    std::setlocale(LC_CTYPE, locale.c_str());
    Screen screen;
    screen.PrintLineAt(3, 1, Text(40, 'a'));
    screen.PrintLineAt(5, 1, Text(40, '\xC4'));
    FrameEncoder encoder(terminal.capabilities);
    encoder.Invalidate(kScreenRows);
    if (c.answer && AnswerRepeatsAnyGlyph(terminal, c.answer)) encoder.RepeatAnyGlyph();
    const std::string bytes = encoder.Encode(screen);
    EXPECT_TRUE(Contains(bytes, c.letters));
    EXPECT_TRUE(Contains(bytes, c.rule));
}

const char* const kTmux = "/tmp/tmux-0/default,1,0";

std::string Times(int count, const std::string& glyph) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += glyph;
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    TerminfoTerminal, Repeats,
    testing::Values(
        RepeatCase{"XtermItself",
                   "xterm-256color",
                   {.xtermVersion = "XTerm(379)"},
                   "a\x1b[39b",
                   "\xE2\x94\x80\x1b[39b"},
        RepeatCase{
            "XtermEntryElsewhere", "xterm-256color", {}, "a\x1b[39b", Times(40, "\xE2\x94\x80")},
        // tmux repeats a letter of the line-drawing set, and shows it as the box line.
        RepeatCase{"TmuxInsideXterm",
                   "xterm-256color",
                   {.xtermVersion = "XTerm(379)", .tmux = kTmux},
                   "a\x1b[39b",
                   "\x1b(0q\x1b[39b\x1b(B "},
        // An entry without a repeat still saves two bytes of every three.
        RepeatCase{"TmuxEntryInsideTmux",
                   "tmux-256color",
                   {.tmux = kTmux},
                   Times(40, "a"),
                   "\x0e" + Times(40, "q") + "\x0f "},
        // Its line-drawing set is the PC's own font, which tmux does not know.
        RepeatCase{
            "AnsiEntryInsideTmux", "ansi", {.tmux = kTmux}, "a\x1b[39b", Times(40, "\xE2\x94\x80")},
        // Which of the two is inside the other cannot be told.
        RepeatCase{"TmuxAndScreen",
                   "xterm-256color",
                   {.tmux = kTmux, .sty = "1234.pts-0.host"},
                   Times(40, "a"),
                   Times(40, "\xE2\x94\x80")},
        RepeatCase{"ScreenInsideXterm",
                   "xterm-256color",
                   {.xtermVersion = "XTerm(379)", .sty = "1234.pts-0.host"},
                   Times(40, "a"),
                   Times(40, "\xE2\x94\x80")},
        // xterm without XTERM_VERSION (over ssh) is known by its answer; others are not xterm.
        RepeatCase{"XtermAnswered", "xterm", {}, "a\x1b[39b", "\xE2\x94\x80\x1b[39b", "XTerm(379)"},
        RepeatCase{"TmuxAnsweredForItself",
                   "xterm-256color",
                   {},
                   "a\x1b[39b",
                   Times(40, "\xE2\x94\x80"),
                   "tmux 3.3a"},
        RepeatCase{"AnotherTerminalNamedAfterXterm",
                   "xterm-256color",
                   {},
                   "a\x1b[39b",
                   Times(40, "\xE2\x94\x80"),
                   "XTerm.NET(2.0.0)"},
        // The answer changes nothing: the rule still goes from the line-drawing set.
        RepeatCase{"XtermAnsweredThroughTmux",
                   "xterm-256color",
                   {.tmux = "/tmp/tmux-0/default,1,0"},
                   "a\x1b[39b",
                   "\x1b(0q\x1b[39b\x1b(B ",
                   "XTerm(379)"}),
    [](const testing::TestParamInfo<RepeatCase>& param) { return std::string(param.param.name); });

struct QuestionCase {
    const char* name;
    const char* type;
    TerminalSays says;
    bool unicode;
    std::string question;  // sent once with the enter bytes
};

class NameQuestion : public testing::TestWithParam<QuestionCase> {};

// Only an xterm entry whose terminal may be xterm itself, with neither a multiplexer between
// nor XTERM_VERSION to say so already, is asked its name; the enter bytes, which a resumed
// program sends again, never ask.
TEST_P(NameQuestion, IsAskedOnlyWhereTheAnswerMayLetTheTerminalRepeatMore) {
    const QuestionCase& c = GetParam();
    const TerminfoTerminal terminal = Load(c.type, nullptr, nullptr, c.unicode, c.says);
    EXPECT_EQ(terminal.nameQuestion, c.question);
    EXPECT_FALSE(Contains(terminal.enter, "\x1b[>"));
}

INSTANTIATE_TEST_SUITE_P(
    TerminfoTerminal, NameQuestion,
    testing::Values(
        QuestionCase{"Xterm", "xterm", {}, true, "\x1b[>0q"},
        QuestionCase{"Xterm256Colour", "xterm-256color", {}, true, "\x1b[>0q"},
        QuestionCase{"XtermItself", "xterm-256color", {.xtermVersion = "XTerm(379)"}, true, ""},
        QuestionCase{"NotInAUtf8Locale", "xterm-256color", {}, false, ""},
        QuestionCase{"InsideTmux", "xterm-256color", {.tmux = "/tmp/tmux-0/default,1,0"}, true, ""},
        QuestionCase{"InsideScreen", "xterm-256color", {.sty = "1234.pts-0.host"}, true, ""},
        QuestionCase{"TmuxEntry", "tmux-256color", {}, true, ""},
        QuestionCase{"ScreenEntry", "screen-256color", {}, true, ""},
        QuestionCase{"LinuxConsole", "linux", {}, true, ""},
        QuestionCase{"Vt100", "vt100", {}, true, ""}, QuestionCase{"Vt220", "vt220", {}, true, ""},
        QuestionCase{"RxvtUnicode", "rxvt-unicode-256color", {}, true, ""}),
    [](const testing::TestParamInfo<QuestionCase>& param) {
        return std::string(param.param.name);
    });

struct SavedCursorCase {
    const char* name;
    const char* type;
    TerminalSays says;
    const char* answer;  // to the question of the terminal's name, or nullptr
    bool used;
};

class SavedCursorUse : public testing::TestWithParam<SavedCursorCase> {};

// A shell may have saved its cursor before starting the program: the program saves its own
// only where the terminal keeps one saved cursor for each screen, as xterm does (known by
// XTERM_VERSION or its answer). tmux keeps one for both screens of a pane, and an entry without
// an alternate screen has only the one.
TEST_P(SavedCursorUse, IsOnlyWhereTheShellsCursorIsKeptApart) {
    const SavedCursorCase& c = GetParam();
    const TerminfoTerminal terminal = Load(c.type, nullptr, nullptr, true, c.says);
    std::string save = terminal.capabilities.saveCursor;
    std::string restore = terminal.capabilities.restoreCursor;
    if (c.answer && AnswerKeepsSavedCursorApart(terminal, c.answer)) {
        save = terminal.saveCursor;
        restore = terminal.restoreCursor;
    }
    EXPECT_EQ(save, c.used ? "\0337" : "");
    EXPECT_EQ(restore, c.used ? "\0338" : "");
}

INSTANTIATE_TEST_SUITE_P(
    TerminfoTerminal, SavedCursorUse,
    testing::Values(
        SavedCursorCase{
            "XtermItself", "xterm-256color", {.xtermVersion = "XTerm(379)"}, nullptr, true},
        SavedCursorCase{"XtermAnswered", "xterm-256color", {}, "XTerm(379)", true},
        SavedCursorCase{"XtermEntryElsewhere", "xterm-256color", {}, nullptr, false},
        SavedCursorCase{"OtherAnswer", "xterm-256color", {}, "tmux 3.3a", false},
        SavedCursorCase{"InsideTmux", "tmux-256color", {.tmux = kTmux}, nullptr, false},
        SavedCursorCase{"XtermEntryInsideTmux", "xterm-256color", {.tmux = kTmux}, nullptr, false},
        SavedCursorCase{"XtermItselfInsideTmux",
                        "xterm-256color",
                        {.xtermVersion = "XTerm(379)", .tmux = kTmux},
                        nullptr,
                        false},
        SavedCursorCase{
            "InsideScreen", "screen-256color", {.sty = "1234.pts-0.host"}, nullptr, false},
        SavedCursorCase{"XtermItselfInsideScreen",
                        "xterm-256color",
                        {.xtermVersion = "XTerm(379)", .sty = "1234.pts-0.host"},
                        nullptr,
                        false},
        SavedCursorCase{"ScreenEntry", "screen-256color", {}, nullptr, false},
        SavedCursorCase{"RxvtUnicode", "rxvt-unicode-256color", {}, nullptr, false},
        // No alternate screen: the one saved cursor is the shell's.
        SavedCursorCase{"LinuxConsole", "linux", {}, nullptr, false},
        SavedCursorCase{"Vt100", "vt100", {}, nullptr, false},
        SavedCursorCase{"Vt220", "vt220", {}, nullptr, false},
        SavedCursorCase{"Vt220InsideScreen", "vt220", {.sty = "1234.pts-0.host"}, nullptr, false},
        // No saved cursor in the entry.
        SavedCursorCase{"Ansi", "ansi", {}, nullptr, false}),
    [](const testing::TestParamInfo<SavedCursorCase>& param) {
        return std::string(param.param.name);
    });

// The plain looks start the size message and every way out (Quit, a stop, a crash): inside tmux
// they must leave the line-drawing set too, in the entry's own way.
TEST(TerminfoTerminal, InsideTmuxThePlainLooksLeaveTheLineDrawingSet) {
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const TerminfoTerminal xterm = Load("xterm-256color", nullptr, nullptr, true, {.tmux = kTmux});
    const TerminfoTerminal tmux = Load("tmux-256color", nullptr, nullptr, true, {.tmux = kTmux});
    std::setlocale(LC_CTYPE, locale.c_str());
    EXPECT_EQ(xterm.capabilities.lineDrawingOn, "\x1b(0");
    EXPECT_TRUE(xterm.plain.ends_with("\x1b(B")) << testing::PrintToString(xterm.plain);
    EXPECT_EQ(tmux.capabilities.lineDrawingOn, "\x0e");
    EXPECT_TRUE(tmux.plain.ends_with("\x0f")) << testing::PrintToString(tmux.plain);
    EXPECT_TRUE(Contains(tmux.enter, "\x1b)0")) << "G1 is not made the line-drawing set";
}

// Without a screen of its own the terminal keeps the cursor saved around the region's reset
// after the way out: it must hold plain looks and the ordinary set, or a shell's ESC 8 later
// writes its text in line-drawing letters.
TEST(TerminfoTerminal, WithoutAnAlternateScreenTheCursorIsSavedInThePlainLooks) {
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const TerminfoTerminal vt220 = Load("vt220", nullptr, nullptr, true, {.tmux = kTmux});
    const TerminfoTerminal vt100 = Load("vt100", nullptr, nullptr, true, {.tmux = kTmux});
    std::setlocale(LC_CTYPE, locale.c_str());
    const TerminfoTerminal console = Load("linux", nullptr, nullptr, false);
    EXPECT_EQ(vt220.plain,
              "\x1b[m\x1b(B\x1b(B\x1b"
              "7\x1b[r\x1b"
              "8");
    EXPECT_EQ(vt100.plain,
              "\x1b[m\x0f\x0f\x1b"
              "7\x1b[r\x1b"
              "8");
    EXPECT_EQ(console.plain,
              "\x1b[m\x0f\x0f\x1b"
              "7\x1b[r\x1b"
              "8");
}

struct ExactColourCase {
    const char* name;
    const char* type;
    std::uint8_t foreground;  // PC colours
    std::uint8_t background;
    std::string sent;  // from the terminal's own look
};

class ExactColours : public testing::TestWithParam<ExactColourCase> {};

// Direct-colour entries send their lowest values as colours of the terminal's own palette
// (\e[30m, \e[38;5;170m): a PC colour whose value is one of those must not go out that way.
TEST_P(ExactColours, ReachADirectColourEntryAsTheColoursThemselves) {
    const ExactColourCase& c = GetParam();
    const TerminfoTerminal terminal = Load(c.type);
    // Ends the test at another depth, where the expected strings would mean nothing.
    ASSERT_EQ(terminal.capabilities.depth, ColourDepth::Direct);
    const Rendition look =
        RenditionOf(Cell{'a', c.foreground, c.background, false}, terminal.capabilities.depth);
    EXPECT_EQ(ChangeRendition(Rendition{}, look, terminal.capabilities), c.sent);
}

// PC blue is 0x0000AA, or 170. On xterm-direct that is high enough for the entry's own string,
// with colons; on xterm-direct256 it falls below 256 and goes out as a plain 38;2;0;0;170. Black
// is 0, so it needs the plain form on each entry here. Green, 0x00AA00, is 43520 and keeps the
// entry's string even on xterm-direct256.
INSTANTIATE_TEST_SUITE_P(
    TerminfoTerminal, ExactColours,
    testing::Values(ExactColourCase{"BlackOnXtermDirect", "xterm-direct", 0, 0,
                                    "\x1b[38;2;0;0;0m\x1b[48;2;0;0;0m"},
                    ExactColourCase{"BlackOnBlueOnXtermDirect", "xterm-direct", 0, 1,
                                    "\x1b[38;2;0;0;0m\x1b[48:2::0:0:170m"},
                    ExactColourCase{"BrownOnBlackOnKitty", "kitty-direct", 6, 0,
                                    "\x1b[38:2:170:85:0m\x1b[48;2;0;0;0m"},
                    ExactColourCase{"BlueBelow256OnXtermDirect256", "xterm-direct256", 1, 2,
                                    "\x1b[38;2;0;0;170m\x1b[48:2::0:170:0m"},
                    ExactColourCase{"BlackBelow16OnXtermDirect16", "xterm-direct16", 15, 0,
                                    "\x1b[38:2::255:255:255m\x1b[48;2;0;0;0m"},
                    ExactColourCase{"BlackOnKonsole", "konsole-direct", 0, 7,
                                    "\x1b[38;2;0;0;0;48;2;170;170;170m"}),
    [](const testing::TestParamInfo<ExactColourCase>& param) {
        return std::string(param.param.name);
    });

TEST(TerminfoTerminal, PaletteSettingsAreTakenOrRefusedByName) {
    // The cast gives the list one element type: a bare nullptr beside string literals would not
    // compile. Unset and empty both count as the default.
    for (const char* pc : {static_cast<const char*>(nullptr), "", "pc"}) {
        EXPECT_EQ(ChosenPalette(pc).choice, PaletteChoice::Pc) << (pc ? pc : "unset");
        EXPECT_EQ(ChosenPalette(pc).problem, "");
    }
    EXPECT_EQ(ChosenPalette("terminal").choice, PaletteChoice::Terminal);
    EXPECT_EQ(ChosenPalette("terminal").problem, "");
    // Names must match exactly, including case and trailing blanks. Only the message is checked
    // for these, not the choice that comes with it.
    for (const char* bad : {"vga", "PC", "terminal "}) {
        EXPECT_EQ(ChosenPalette(bad).problem, "QUILM_PALETTE is \"" + std::string(bad) +
                                                  "\"; it can be pc (the default) or terminal");
    }
}

}  // namespace
}  // namespace quilm

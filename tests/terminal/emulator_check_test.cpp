// The frame encoder checked against an independent terminal: for every terminal type users
// have, with the terminfo entry Debian ships, the bytes of every frame are replayed in libvterm
// and every cell it shows must look like the program's own screen. Random screens come first,
// then the screens of a whole session of the program.
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "console/keys.h"
#include "random_screens.h"
#include "support/environment.h"
#include "support/headless.h"
#include "support/printers.h"
#include "terminal/frame_encoder.h"
#include "terminal/terminfo_terminal.h"
#include "vterm_emulator.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

const char* const kTmux = "/tmp/tmux-0/default,1,0";

struct TerminalType {
    const char* name;
    const char* term;
    const char* colorterm;
    const char* palette;
    bool unicode;
    const char* xtermVersion = nullptr;  // set by xterm itself
    // The terminal's answer to the question of its name, which comes after the first frames.
    const char* answer = nullptr;
    const char* tmux = nullptr;  // set inside tmux
    // Autowrap switched off before the start (`tput rmam`, or a program that ended without
    // switching it back on): the program never switches it on, so it must not count on it.
    bool autowrapOff = false;
    // A window wider than the screen, as a maximised terminal opens: no glyph is put or moved
    // right of the screen.
    int columns = kScreenColumns;
};

// The frames sent before the terminal's answer is read.
constexpr std::size_t kFramesBeforeTheAnswer = 3;

// The entry is read in a UTF-8 locale (or not), as the program reads it at start.
TerminfoTerminal Load(const TerminalType& type) {
    test::Environment environment;
    environment.Set("TERM", type.term);
    environment.Set("COLORTERM", type.colorterm);
    environment.Set("TMUX", type.tmux);
    environment.Set("STY", nullptr);
    environment.Set("XTERM_VERSION", type.xtermVersion);
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, type.unicode ? "C.UTF-8" : "C");
    TerminfoTerminal terminal =
        LoadTerminfoTerminal(type.unicode, ChosenPalette(type.palette).choice);
    std::setlocale(LC_CTYPE, locale.c_str());
    return terminal;
}

bool Printable(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c < 0x10000;
}

// What the emulator itself shows for a letter of the line-drawing set.
char32_t LineDrawingGlyph(char32_t letter) {
    static std::map<char32_t, char32_t> shown;
    if (!shown.contains(letter)) {
        test::VtermEmulator scratch(1, 4, false);
        scratch.Feed(std::string("\x1b(0") + static_cast<char>(letter) + "\x1b(B");
        shown[letter] = scratch.At(0, 0).character;
    }
    return shown[letter];
}

test::EmulatedCell Expected(const Cell& cell, const TerminalCapabilities& terminal) {
    const TerminalGlyph& glyph = terminal.glyphs[cell.character];
    char32_t c = glyph.character;
    if (glyph.kind == TerminalGlyph::Kind::LineDrawing)
        c = LineDrawingGlyph(c);
    else if (glyph.kind == TerminalGlyph::Kind::Unicode ? !Printable(c) : !(c >= 0x20 && c < 0x7F))
        c = '?';
    return {c, RenditionOf(cell, terminal.depth)};
}

// A blank's foreground and boldness cannot be seen.
bool LooksTheSame(const test::EmulatedCell& shown, const test::EmulatedCell& wanted) {
    if (shown.character != wanted.character) return false;
    const Rendition& a = shown.rendition;
    const Rendition& b = wanted.rendition;
    if (wanted.character == ' ' && !b.reverse)
        return a.background == b.background && a.blink == b.blink && !a.reverse;
    return a == b;
}

std::string Describe(const test::EmulatedCell& cell) {
    const Rendition& r = cell.rendition;
    return "U+" + std::to_string(static_cast<unsigned>(cell.character)) + " fg " +
           std::to_string(r.foreground) + " bg " + std::to_string(r.background) +
           (r.bold ? " bold" : "") + (r.blink ? " blink" : "") + (r.reverse ? " reverse" : "");
}

// Right of the screen a wider terminal shows only the blanks of the first frame's clear. (An
// erase in the colour in force may colour them; only the screen's own cells are kept exact.)
void ExpectRightOfTheScreenKept(const test::VtermEmulator& emulator, int columns,
                                std::vector<test::EmulatedCell>& kept, std::size_t step,
                                const std::string& bytes) {
    std::vector<test::EmulatedCell> cells;
    for (int r = 0; r < kScreenRows; ++r)
        for (int c = kScreenColumns; c < columns; ++c) cells.push_back(emulator.At(r, c));
    if (step == 0) kept = cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int width = columns - kScreenColumns;
        ASSERT_EQ(cells[i].character, kept[i].character)
            << "frame " << step << ", row " << i / width + 1 << ", column "
            << kScreenColumns + i % width + 1 << " right of the screen: shows "
            << Describe(cells[i]) << ", after the first frame " << Describe(kept[i])
            << "; the frame was " << testing::PrintToString(bytes);
    }
}

// Every frame of `screens` sent through the encoder and replayed: the first cell that looks
// different fails the check, with the bytes of that frame.
// The terminal is first sent what the program sends on taking it over (which may choose the
// line-drawing set, and ask the terminal its name). Where the terminal answers, what its answer
// switches on is used from a frame in the middle of the others.
void ExpectEveryFrameShown(const TerminfoTerminal& entry, const TerminalType& type,
                           const std::vector<Screen>& screens) {
    const TerminalCapabilities& terminal = entry.capabilities;
    FrameEncoder encoder(terminal);
    encoder.Invalidate(kScreenRows, type.columns);
    test::VtermEmulator emulator(kScreenRows, type.columns, type.unicode);
    std::vector<test::EmulatedCell> rightOfTheScreen;
    if (type.autowrapOff) emulator.Feed("\x1b[?7l");
    emulator.Feed(entry.enter + entry.nameQuestion);
    for (std::size_t step = 0; step < screens.size(); ++step) {
        if (type.answer && step == kFramesBeforeTheAnswer) {
            ASSERT_TRUE(AnswerRepeatsAnyGlyph(entry, type.answer));
            encoder.RepeatAnyGlyph();
            ASSERT_TRUE(AnswerKeepsSavedCursorApart(entry, type.answer));
            encoder.UseSavedCursor(entry.saveCursor, entry.restoreCursor);
        }
        const Screen& screen = screens[step];
        const std::string bytes = encoder.Encode(screen);
        emulator.Feed(bytes);
        for (int r = 0; r < kScreenRows; ++r) {
            for (int c = 0; c < kScreenColumns; ++c) {
                // A terminal that scrolls when its last cell is written never has it written.
                if (terminal.scrollsAtLastCell && r == kScreenRows - 1 && c == kScreenColumns - 1)
                    continue;
                const test::EmulatedCell wanted = Expected(screen.At(r + 1, c + 1), terminal);
                const test::EmulatedCell shown = emulator.At(r, c);
                ASSERT_TRUE(LooksTheSame(shown, wanted))
                    << "frame " << step << ", row " << r + 1 << ", column " << c + 1 << ": shows "
                    << Describe(shown) << ", wanted " << Describe(wanted) << "; the frame was "
                    << testing::PrintToString(bytes);
            }
        }
        ExpectRightOfTheScreenKept(emulator, type.columns, rightOfTheScreen, step, bytes);
        if (testing::Test::HasFatalFailure()) return;
        if (screen.CursorVisible()) {
            ASSERT_EQ(emulator.CursorRow(), screen.CursorRow() - 1) << "frame " << step;
            ASSERT_EQ(emulator.CursorColumn(), screen.CursorColumn() - 1) << "frame " << step;
        }
    }
}

std::vector<Screen> RandomScreens(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::vector<Screen> screens;
    Screen screen;
    for (int step = 0; step < count; ++step) {
        for (int n = std::uniform_int_distribution<int>(1, 4)(random); n > 0; --n)
            test::RandomChange(screen, random);
        screens.push_back(screen);
    }
    return screens;
}

// The screens a user sees in a session: the title, the list scrolled and paged, a line typed
// and edited, a line inserted and deleted, the help page, a warning, the setup screen, Quit.
std::vector<Screen> SessionScreens() {
    using namespace key;
    std::vector<std::vector<std::string>> steps = {{" "},
                                                   {"e"},
                                                   test::Typed("apples and pears"),
                                                   {Enter},
                                                   {Down},
                                                   {"e"},
                                                   test::Typed("x"),
                                                   {Home},
                                                   test::Typed("yz"),
                                                   {Del},
                                                   {Backspace},
                                                   {Ins},
                                                   test::Typed("q"),
                                                   {End},
                                                   {Esc}};
    for (int i = 0; i < 22; ++i) steps.push_back({Down});
    steps.insert(steps.end(), {{PgDn},  {PgDn}, {PgUp}, {Up},  {Up},  {"i"},
                               {"d"},   {"y"},  {F1},   {" "}, {"m"}, test::Typed("120"),
                               {Enter}, {Esc},  {"t"},  {Esc}, {Esc}, {"q"},
                               {"n"},   {"b"},  {"q"}});
    test::Headless program(test::StartAt::TitleScreen);
    std::vector<Screen> screens;
    program.Begin();
    screens.push_back(program.screen());
    for (const auto& keys : steps) {
        for (const std::string& key : keys) {
            if (program.Ended()) break;
            program.Press(key);
            screens.push_back(program.screen());
        }
    }
    return screens;
}

class EmulatorCheck : public testing::TestWithParam<TerminalType> {};

TEST_P(EmulatorCheck, EveryRandomFrameLeavesTheScreen) {
    const TerminfoTerminal terminal = Load(GetParam());
    for (unsigned seed = 1; seed <= 10; ++seed) {
        ExpectEveryFrameShown(terminal, GetParam(), RandomScreens(seed, 100));
        if (HasFatalFailure()) return;
    }
}

TEST_P(EmulatorCheck, EveryFrameOfASessionLeavesTheScreen) {
    static const std::vector<Screen> screens = SessionScreens();
    ExpectEveryFrameShown(Load(GetParam()), GetParam(), screens);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, EmulatorCheck,
    testing::Values(
        TerminalType{"xterm", "xterm", nullptr, nullptr, true},
        TerminalType{"xterm_256color", "xterm-256color", nullptr, nullptr, true},
        TerminalType{"xterm_256color_own_palette", "xterm-256color", nullptr, "terminal", true},
        TerminalType{"xterm_256color_truecolor", "xterm-256color", "truecolor", nullptr, true},
        // xterm itself repeats box rules and blocks, and shows 256 colours from either entry.
        TerminalType{"xterm_itself", "xterm", nullptr, nullptr, true, "XTerm(379)"},
        TerminalType{"xterm_256color_itself", "xterm-256color", nullptr, "terminal", true,
                     "XTerm(379)"},
        // xterm without XTERM_VERSION (reached over ssh) answers the question of its name.
        TerminalType{"xterm_answered", "xterm", nullptr, nullptr, true, nullptr, "XTerm(379)"},
        TerminalType{"xterm_256color_answered", "xterm-256color", nullptr, nullptr, true, nullptr,
                     "XTerm(379)"},
        TerminalType{"screen", "screen", nullptr, nullptr, true},
        TerminalType{"screen_256color", "screen-256color", nullptr, nullptr, true},
        TerminalType{"tmux_256color", "tmux-256color", nullptr, nullptr, true},
        TerminalType{"linux", "linux", nullptr, nullptr, true},
        TerminalType{"vt100", "vt100", nullptr, nullptr, true},
        TerminalType{"vt100_not_unicode", "vt100", nullptr, nullptr, false},
        TerminalType{"vt220", "vt220", nullptr, nullptr, true},
        TerminalType{"rxvt_unicode_256color", "rxvt-unicode-256color", nullptr, nullptr, true},
        TerminalType{"ansi", "ansi", nullptr, nullptr, true},
        // Inside tmux runs of box lines come from the line-drawing set, its letters repeated.
        TerminalType{"xterm_256color_inside_tmux", "xterm-256color", nullptr, nullptr, true,
                     nullptr, nullptr, kTmux},
        TerminalType{"tmux_256color_inside_tmux", "tmux-256color", nullptr, nullptr, true, nullptr,
                     nullptr, kTmux},
        TerminalType{"screen_256color_inside_tmux", "screen-256color", nullptr, nullptr, true,
                     nullptr, nullptr, kTmux},
        TerminalType{"xterm_256color_autowrap_off", "xterm-256color", nullptr, nullptr, true,
                     nullptr, nullptr, nullptr, true},
        TerminalType{"xterm_256color_itself_autowrap_off", "xterm-256color", nullptr, "terminal",
                     true, "XTerm(379)", nullptr, nullptr, true},
        TerminalType{"linux_autowrap_off", "linux", nullptr, nullptr, true, nullptr, nullptr,
                     nullptr, true},
        TerminalType{"xterm_256color_100_columns", "xterm-256color", nullptr, nullptr, true,
                     nullptr, nullptr, nullptr, false, 100},
        TerminalType{"xterm_256color_itself_100_columns", "xterm-256color", nullptr, "terminal",
                     true, "XTerm(379)", nullptr, nullptr, false, 100},
        TerminalType{"linux_100_columns", "linux", nullptr, nullptr, true, nullptr, nullptr,
                     nullptr, false, 100},
        TerminalType{"tmux_256color_inside_tmux_autowrap_off", "tmux-256color", nullptr, nullptr,
                     true, nullptr, nullptr, kTmux, true}),
    [](const testing::TestParamInfo<TerminalType>& param) {
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace quilm

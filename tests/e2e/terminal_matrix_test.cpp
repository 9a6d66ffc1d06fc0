// The terminals users have, each from its Debian terminfo entry: on every one the title screen,
// the main screen after an edit, a warning box, the setup screen and the Quit question show
// cell by cell what the program drew (glyph, PC colour and blink), nothing of terminfo's
// padding reaches the terminal, and the terminal is given back as it was found.
#include <gtest/gtest.h>

#include <ostream>

#include "console/cp437.h"
#include "console/keys.h"
#include "e2e/quilm_terminal.h"
#include "support/headless.h"
#include "support/printers.h"
#include "support/text_checks.h"

namespace quilm::e2e {
namespace {

using test::Contains;

using test::PrintTo;  // a table case shows its name

// How the terminal shows the PC colours.
enum class Colours {
    None,     // no colour: bright text bold, light or coloured backgrounds in reverse video
    Eight,    // eight colours, bright foregrounds as bold on the base colour
    Indexed,  // entries of the 256-colour cube and grey ramp
    Exact,    // 24-bit colour
};

struct TerminalCase {
    const char* name;
    const char* type;  // TERM
    std::vector<std::string> environment;
    Colours colours;
    bool unicode = true;         // LANG=C.UTF-8; otherwise LANG=C
    bool writesLastCell = true;  // no automatic margins that would scroll at the last cell
};

const std::vector<std::string> kUtf8 = {"LANG=C.UTF-8"};

const TerminalCase kTerminals[] = {
    {"xterm", "xterm", kUtf8, Colours::Eight},
    {"xterm_256color", "xterm-256color", kUtf8, Colours::Indexed},
    {"xterm_256color_truecolor",
     "xterm-256color",
     {"LANG=C.UTF-8", "COLORTERM=truecolor"},
     Colours::Exact},
    {"screen", "screen", kUtf8, Colours::Eight},
    {"screen_256color", "screen-256color", kUtf8, Colours::Indexed},
    {"tmux_256color", "tmux-256color", kUtf8, Colours::Indexed},
    {"linux", "linux", kUtf8, Colours::Eight},
    {"vt100", "vt100", kUtf8, Colours::None},
    {"vt220", "vt220", kUtf8, Colours::None},
    {"rxvt_unicode_256color", "rxvt-unicode-256color", kUtf8, Colours::Indexed},
    {"ansi", "ansi", kUtf8, Colours::Eight, true, false},
    {"linux_plain_locale", "linux", {"LANG=C", "LC_ALL=C"}, Colours::Eight, false},
};

// The screens the program draws, from the same keys run headless on its own screen.
struct ModelScreens {
    Screen title, edited, warning, setup, quit;
};

const std::vector<std::string> kEdit = test::Keys({{"e"}, test::Typed("Buy milk"), {key::Enter}});
const std::vector<std::string> kLeaveSetup =
    test::Keys({std::vector<std::string>(17, key::Enter), {"n", key::Enter}});

ModelScreens DrawModelScreens() {
    test::Headless h(test::StartAt::TitleScreen);
    ModelScreens m;
    h.Begin();
    m.title = h.screen();
    h.Press(key::Enter);
    h.Press(kEdit);
    m.edited = h.screen();
    h.Press("d");
    m.warning = h.screen();
    h.Press(std::vector<std::string>{"n", "t"});
    m.setup = h.screen();
    h.Press(kLeaveSetup);
    h.Press("q");
    m.quit = h.screen();
    return m;
}

std::string Glyph(std::uint8_t character) {
    return ToUtf8(Text(1, static_cast<char>(character)));
}

bool PrintableAscii(const std::string& glyph) {
    return glyph.size() == 1 && glyph[0] >= 0x20 && glyph[0] < 0x7F;
}

// In a locale that is not UTF-8 the single box lines come from the terminal's line-drawing set,
// and every other glyph outside ASCII from that set or as an ASCII stand-in (▄ as ⎽, ╔ as ┌ or
// +, é as e). In UTF-8 the single box lines may come from that set as well, as they do where
// it is cheaper inside tmux, which every pane here is.
bool GlyphShown(const TerminalCell& seen, std::uint8_t character, bool unicode) {
    const std::string glyph = Glyph(character);
    static const std::string kBoxLines = "┌┐└┘─│├┤┬┴┼";
    const bool boxLine = kBoxLines.find(glyph) != std::string::npos;
    if (unicode && boxLine) return seen.glyph == glyph;
    if (unicode || PrintableAscii(glyph)) return seen.glyph == glyph && !seen.lineDrawing;
    if (boxLine) return seen.lineDrawing && seen.glyph == glyph;
    return seen.lineDrawing || PrintableAscii(seen.glyph);
}

int ForegroundSeen(const TerminalCell& seen, Colours colours) {
    const int pc = PcColourOf(seen.foreground);
    return colours == Colours::Eight && seen.bold && pc >= 0 && pc < 8 ? pc + 8 : pc;
}

// What is wrong with the cell, or "" when it shows the program's cell. The colour of a blank's
// text cannot be seen, so it is not compared.
std::string Difference(const TerminalCell& seen, const Cell& drawn, const TerminalCase& t) {
    const bool blank = drawn.character == ' ';
    const int foreground = drawn.foreground & 15;
    const int background = drawn.background & 7;
    std::string wrong;
    if (!GlyphShown(seen, drawn.character, t.unicode)) wrong += " glyph";
    if (seen.blink != drawn.blink) wrong += " blink";
    if (t.colours == Colours::None) {
        const bool reverse = background == 7 || (background != 0 && (foreground & 7) == 0);
        if (seen.reverse != reverse) wrong += " reverse";
        if (!blank && seen.bold != (foreground >= 8)) wrong += " bold";
        return wrong;
    }
    if (PcColourOf(seen.background) != background) wrong += " background";
    if (!blank && ForegroundSeen(seen, t.colours) != foreground) wrong += " foreground";
    if (!blank && t.colours != Colours::Eight && seen.bold) wrong += " bold";
    return wrong;
}

// Every cell the terminal shows against the program's screen; the first few differences.
std::string Differences(const CapturedScreen& seen, const Screen& drawn, const TerminalCase& t) {
    std::string report;
    int count = 0;
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            if (!t.writesLastCell && row == kScreenRows && column == kScreenColumns) continue;
            const Cell& cell = drawn.At(row, column);
            const std::string wrong = Difference(seen.At(row, column), cell, t);
            if (wrong.empty() || ++count > 8) continue;
            report += seen.Describe(row, column) + ": wrong" + wrong + "; drawn \"" +
                      Glyph(cell.character) + "\" " + std::to_string(cell.foreground) + " on " +
                      std::to_string(cell.background) + (cell.blink ? " blink" : "") + "\n";
        }
    }
    if (count > 8) report += std::to_string(count - 8) + " more\n";
    return report.empty() ? "" : report + seen.Dump();
}

class TerminalMatrix : public testing::TestWithParam<TerminalCase> {
  protected:
    // Waits until the terminal shows the whole of `drawn`, then checks it: the program sends a
    // frame in pieces, and the last cell of a frame may come after the text a wait looks for.
    void ExpectScreen(QuilmTerminal& terminal, const Screen& drawn, const char* screen) {
        const TerminalCase& t = GetParam();
        CapturedScreen seen = terminal.Capture();
        try {
            seen = terminal.WaitUntil(
                [&](const CapturedScreen& s) { return Differences(s, drawn, t).empty(); },
                std::string("the ") + screen);
        } catch (const WaitTimedOut&) {
            seen = terminal.Capture();
        }
        const std::string differences = Differences(seen, drawn, t);
        EXPECT_TRUE(differences.empty()) << "the " << screen << " on " << t.name << ":\n"
                                         << differences;
        EXPECT_FALSE(seen.Contains("$<")) << "padding shown on the " << screen;
    }
};

TEST_P(TerminalMatrix, ShowsEveryScreenAndGivesTheTerminalBack) {
    const TerminalCase& t = GetParam();
    static const ModelScreens model = DrawModelScreens();
    QuilmTerminal terminal;
    terminal.SetTerminalType(t.type);
    terminal.SetEnvironment(t.environment);
    terminal.RecordSentBytes();
    terminal.StartQuilm();
    terminal.WaitForText(kPressAKey);
    ExpectScreen(terminal, model.title, "title screen");
    terminal.Press("Enter");
    terminal.WaitUntil([](const CapturedScreen& s) { return s.At(3, 2).blink; }, "the marker");
    terminal.TypeLine("Buy milk");
    ExpectScreen(terminal, model.edited, "main screen after an edit");
    terminal.Press("d");
    ExpectScreen(terminal, model.warning, "warning box");
    terminal.Press({"n", "t"});
    ExpectScreen(terminal, model.setup, "setup screen");
    for (int field = 0; field < 17; ++field) terminal.Press("Enter");
    terminal.WaitForText("Save configuration to disk ?  (Y/N)");
    terminal.Press("n");
    terminal.WaitForText("(press a key)");
    terminal.Press({"Enter", "q"});
    ExpectScreen(terminal, model.quit, "Quit question");
    terminal.Press("y");
    EXPECT_EQ(terminal.WaitForExit(), 0);
    ExpectTerminalGivenBack(terminal);
    EXPECT_FALSE(terminal.Capture().Contains("$<")) << "padding left on the screen";
    EXPECT_FALSE(Contains(terminal.SentBytes(), "$<")) << "padding sent as text";
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalMatrix, testing::ValuesIn(kTerminals), CaseName());

}  // namespace
}  // namespace quilm::e2e

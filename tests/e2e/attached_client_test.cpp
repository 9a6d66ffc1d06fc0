// Inside tmux the program draws runs of box lines from the terminal's line-drawing set, which
// tmux keeps in the pane as letters of that set. What the user sees is what tmux draws on the
// terminal attached to it: here a tmux client attached to the program's server runs in a pane
// of a second server, and that pane is read back cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"
#include "e2e/quilm_terminal.h"
#include "support/headless.h"
#include "support/text_checks.h"

namespace quilm::e2e {
namespace {

using test::Contains;

// The cells whose glyph the client shows otherwise than the program drew it, or "" when none
// does; a UTF-8 terminal gets every box line as the line itself, never as a letter.
std::string GlyphDifferences(const CapturedScreen& seen, const Screen& drawn) {
    std::string report;
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const std::string glyph =
                ToUtf8(Text(1, static_cast<char>(drawn.At(row, column).character)));
            const TerminalCell& cell = seen.At(row, column);
            if (cell.glyph == glyph && !cell.lineDrawing) continue;
            report += seen.Describe(row, column) + (cell.lineDrawing ? " (line drawing)" : "") +
                      ", drawn \"" + glyph + "\"\n";
            if (report.size() > 400) return report + seen.Dump();
        }
    }
    return report.empty() ? "" : report + seen.Dump();
}

struct Step {
    const char* name;
    std::vector<std::string> keys;  // tmux key names, or text typed where `typed`
    std::string typed;
};

TEST(AttachedClient, ShowsEveryBoxLineTheProgramDrewFromTheLineDrawingSet) {
    // The title, the main screen, the edit box with a line typed, that line on the list, a
    // warning box over it, and the help page.
    const std::vector<Step> steps = {
        {"title screen", {}, ""},
        {"main screen", {"Enter"}, ""},
        {"edit box", {"e"}, ""},
        {"line typed", {}, "Buy milk"},
        {"line on the list", {"Enter"}, ""},
        {"warning box", {"d"}, ""},
        {"help page", {"n", "F1"}, ""},
    };
    test::Headless model(test::StartAt::TitleScreen);
    model.Begin();
    QuilmTerminal program;
    program.RecordSentBytes();
    program.StartQuilm();
    program.WaitForText(kPressAKey);
    TerminalSession client;
    // The client's own pane is inside the second server, whose TMUX it must not see.
    client.UnsetForTheProgram({"TMUX"});
    client.Start("tmux", {"-u", "-S", program.Socket(), "attach-session"});
    for (const Step& step : steps) {
        for (const std::string& key : step.keys) {
            program.Press(key);
            model.Press(key == "Enter" ? key::Enter : key == "F1" ? key::F1 : key);
        }
        if (!step.typed.empty()) {
            program.Type(step.typed);
            model.Type(step.typed);
        }
        const Screen& drawn = model.screen();
        try {
            client.WaitUntil(
                [&](const CapturedScreen& s) { return GlyphDifferences(s, drawn).empty(); },
                std::string("the ") + step.name);
        } catch (const WaitTimedOut&) {
        }
        const std::string differences = GlyphDifferences(client.Capture(), drawn);
        ASSERT_TRUE(differences.empty()) << "the " << step.name << ":\n" << differences;
    }
    program.Press({"Enter", "q"});
    program.WaitForText("QUIT?  (Y/N)");
    program.Press("y");
    EXPECT_EQ(program.WaitForExit(), 0);
    // Else the check above saw nothing but UTF-8.
    EXPECT_TRUE(Contains(program.SentBytes(), "\x1b(0l")) << "no box line from the set";
}

}  // namespace
}  // namespace quilm::e2e

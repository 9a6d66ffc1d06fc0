// The main screen, drawn in graded parts so that a cursor move rewrites only a few cells.
#include "shell/main_screen.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shell/main_screen_texts.h"
#include "shell/program.h"

namespace quilm {
namespace {

constexpr int kFirstListRow = 3;
constexpr int kBlanksColumn = 6;  // two blanks between the number and the text
constexpr int kTextColumn = 8;

}  // namespace

void ClearMainArea(Program& program) {
    Screen& screen = program.screen();
    const Configuration& c = program.config();
    screen.SetColour(c.MainTextFg, c.MainTextBg);
    // Row 1 and the frame's rows are wiped too, so the status line and frame have to be drawn
    // after this, as HelpCommand does with the frame.
    for (int row = 1; row <= 22; ++row) screen.PrintLineAt(row, 1, Blanks(80));
}

void DrawStatusLine(Program& program) {
    Screen& screen = program.screen();
    const Configuration& c = program.config();
    screen.SetColour(c.TitleTextFg, c.TitleMenuBg);
    // The text fills all 80 columns, so it goes first: the list name and entry mode are laid over
    // it, and the number at column 23 is lost until ShowLineNumber runs again.
    screen.PrintLineAt(1, 1, StatusText());
    screen.PrintLineAt(1, 64, "Using " + program.state.ListName);
    screen.PrintLineAt(1, 58, program.state.EntryMode);
}

void DrawFrame(Program& program) {
    Screen& screen = program.screen();
    const Configuration& c = program.config();
    screen.SetColour(c.BorderFg, c.BorderBg);
    screen.PrintLineAt(2, 1, MainFrame().top);
    for (int row = 3; row <= 21; ++row) {
        screen.PrintLineAt(row, 1, Text(1, kVertical));
        screen.PrintLineAt(row, 80, Text(1, kVertical));
    }
    screen.PrintLineAt(22, 1, MainFrame().bottom);
}

void DrawMenuBar(Program& program) {
    Screen& screen = program.screen();
    const Configuration& c = program.config();
    screen.SetColour(c.MenuTextFg, c.TitleMenuBg);
    screen.Locate(23, 1);
    screen.PrintText(MenuText());
    screen.SetColour(c.TitleTextFg, c.TitleMenuBg);
    for (const HotLetter& hot : HotLetters) screen.PrintLineAt(23, hot.column, Text(1, hot.letter));
}

namespace {

// One row of the window, its columns from the number's on written in one go, as a scroll
// draws every row each time: the number as PrintNumber shows it (from column 4 for one digit,
// 3 for two), up to the two blanks, then the line's 70 characters as glyphs.
void DrawListRow(Screen& screen, int row, int lineNumber, const Text& line) {
    const int numberColumn = lineNumber < 10 ? 4 : 3;
    const Text number = PrintFormatTrimmed(lineNumber);
    // A line of the usual width is drawn as it is, without a copy of it.
    const Text fitted = line.size() == kLineWidth ? Text() : FitTo(line, kLineWidth);
    const Text& shown = line.size() == kLineWidth ? line : fitted;
    std::array<char, kScreenColumns> cells;
    char* end = std::copy_n(number.data(),
                            std::min<std::size_t>(number.size(), kBlanksColumn - numberColumn),
                            cells.data());
    end = std::copy_n("  ", 2, end);
    end = std::copy_n(shown.data(), kLineWidth, end);
    screen.Locate(row, numberColumn);
    screen.PrintGlyphs(
        std::string_view(cells.data(), static_cast<std::size_t>(end - cells.data())));
    screen.NewLine();
}

}  // namespace

// A line from a file made elsewhere may have any length: it is shown cut or padded to the
// 70 text columns, and its bytes as glyphs, so it can never spill over the frame.
void DrawListWindow(Program& program) {
    Screen& screen = program.screen();
    const ProgramState& state = program.state;
    screen.SetColour(state.Config.MainTextFg, state.Config.MainTextBg);
    for (int k = 0; k < kWindowRows; ++k) {
        const int lineNumber = state.TopLine + k;
        DrawListRow(screen, kFirstListRow + k, lineNumber, state.Lines[lineNumber]);
    }
    static_assert(kBlanksColumn + 2 == kTextColumn && kTextColumn + kLineWidth - 1 == 77);
}

void DrawCursorMarker(Program& program) {
    Screen& screen = program.screen();
    const ProgramState& state = program.state;
    const Configuration& c = state.Config;
    // Clearing one row above and one below removes the old marker after a one-row move. At
    // CursorRow 1 the row above is the frame's top border, so it is skipped. This blank takes the
    // colours already in force, which DrawListWindow and ShowLineNumber leave as the main text
    // ones.
    if (state.CursorRow > 1) screen.PrintLineAt(state.CursorRow + 1, 2, " ");
    screen.SetColour(Blinking(c.CursorFg), c.MainTextBg);
    screen.PrintLineAt(state.CursorRow + 2, 2, Text(1, kRightTriangle));
    screen.SetColour(c.MainTextFg, c.MainTextBg);
    screen.PrintLineAt(state.CursorRow + 3, 2, " ");
}

void ShowLineNumber(Program& program) {
    Screen& screen = program.screen();
    ProgramState& state = program.state;
    const Configuration& c = state.Config;
    state.CurrentLine = state.TopLine + state.CursorRow - 1;
    screen.Locate(1, 23);
    screen.SetColour(c.TitleTextFg, c.TitleMenuBg);
    screen.PrintNumber(state.CurrentLine);
    screen.PrintText(" ");
    screen.SetColour(c.MainTextFg, c.MainTextBg);
}

void ParkCursorOnCurrentLine(Program& program) {
    program.screen().ParkCursor(kFirstListRow + program.state.CursorRow - 1, kTextColumn);
}

}  // namespace quilm

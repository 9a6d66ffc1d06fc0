// The main screen, drawn in graded parts so that a cursor move rewrites only a few cells.
#include "shell/main_screen.h"

#include "shell/main_screen_texts.h"
#include "shell/program.h"

namespace quilm {
namespace {

constexpr int kFirstListRow = 3;
constexpr int kTextColumn = 8;

}  // namespace

void ClearMainArea(Program& program) {
    Screen& screen = program.screen();
    const Configuration& c = program.config();
    screen.SetColour(c.MainTextFg, c.MainTextBg);
    for (int row = 1; row <= 22; ++row) screen.PrintLineAt(row, 1, Blanks(80));
}

void DrawStatusLine(Program& program) {
    Screen& screen = program.screen();
    const Configuration& c = program.config();
    screen.SetColour(c.TitleTextFg, c.TitleMenuBg);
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

// A line from a file made elsewhere may have any length: it is shown cut or padded to the
// 70 text columns, and its bytes as glyphs, so it can never spill over the frame.
void DrawListWindow(Program& program) {
    Screen& screen = program.screen();
    const ProgramState& state = program.state;
    screen.SetColour(state.Config.MainTextFg, state.Config.MainTextBg);
    for (int k = 0; k < kWindowRows; ++k) {
        const int lineNumber = state.TopLine + k;
        screen.Locate(kFirstListRow + k, lineNumber < 10 ? 4 : 3);
        screen.PrintNumber(lineNumber);
        screen.Locate(kFirstListRow + k, 6);
        screen.PrintText("  ");
        const Text& line = state.Lines[lineNumber];
        // A line of the usual width is drawn as it is, without a copy for each row and frame.
        if (line.size() == kLineWidth)
            screen.PrintGlyphs(line);
        else
            screen.PrintGlyphs(FitTo(line, kLineWidth));
        screen.NewLine();
    }
    static_assert(kTextColumn + kLineWidth - 1 == 77);
}

void DrawCursorMarker(Program& program) {
    Screen& screen = program.screen();
    const ProgramState& state = program.state;
    const Configuration& c = state.Config;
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

// The three boxes drawn over the main screen, and the answer patterns used in them.
#include "entry/message_boxes.h"

#include "console/cp437.h"
#include "console/keys.h"
#include "shell/program.h"

namespace quilm {
namespace {

const BoxFrame& NarrowFrame() {
    static const BoxFrame frame = BoxFrameOfWidth(40);
    return frame;
}

const BoxFrame& WideFrame() {
    static const BoxFrame frame = BoxFrameOfWidth(74);
    return frame;
}

// Characters first..first+count-1 of a line, blanks where the line is shorter.
Text CharactersOf(const Text& line, int first, int count) {
    Text part = static_cast<int>(line.size()) >= first ? line.substr(first - 1, count) : Text();
    part.resize(count, ' ');
    return part;
}

// Shadow cells repeat, dimmed, the list characters under them; list bytes are shown as glyphs.
void PrintShadow(Program& program, int row, int column, const Text& cells) {
    Screen& screen = program.screen();
    screen.SetColour(program.config().MainTextFgLow, 0);
    screen.Locate(row, column);
    screen.PrintGlyphs(cells);
    screen.NewLine();
}

// A 40-wide box at rows top..top+2, columns 20-59, over the list window.
void ShowNarrowBox(Program& program, int top, int foreground, int background) {
    Screen& screen = program.screen();
    const ProgramState& state = program.state;
    const BoxFrame& frame = NarrowFrame();
    // Screen row r shows line TopLine + r - 3, and column k its character k - 7.
    const int lineOnMiddleRow = state.TopLine + top - 2;
    screen.SetColour(foreground, background);
    screen.PrintLineAt(top, 20, frame.top);
    screen.SetColour(foreground, background);
    screen.PrintLineAt(top + 1, 20, frame.middle);
    PrintShadow(program, top + 1, 60, CharactersOf(state.Lines[lineOnMiddleRow], 53, 2));
    screen.SetColour(foreground, background);
    screen.PrintLineAt(top + 2, 20, frame.bottom);
    PrintShadow(program, top + 2, 60, CharactersOf(state.Lines[lineOnMiddleRow + 1], 53, 2));
    PrintShadow(program, top + 3, 22, CharactersOf(state.Lines[lineOnMiddleRow + 2], 15, 40));
    screen.SetColour(foreground, background);
}

void UseMainColours(Program& program) {
    const Configuration& c = program.config();
    program.screen().SetColour(c.MainTextFg, c.MainTextBg);
}

}  // namespace

void ShowInfoBox(Program& program) {
    const Configuration& c = program.config();
    ShowNarrowBox(program, 15, c.InfoTextFg, c.InfoBg);
}

void ShowWarningBox(Program& program) {
    const Configuration& c = program.config();
    ShowNarrowBox(program, 10, c.WarningTextFg, c.WarningBg);
}

void ShowEditBox(Program& program) {
    Screen& screen = program.screen();
    const Configuration& c = program.config();
    const BoxFrame& frame = WideFrame();
    screen.SetColour(c.InfoTextFg, c.InfoBg);
    screen.PrintLineAt(19, 4, frame.top);
    screen.SetColour(c.InfoTextFg, c.InfoBg);
    screen.PrintLineAt(20, 4, frame.middle);
    PrintShadow(program, 20, 78, "  ");
    screen.SetColour(c.InfoTextFg, c.InfoBg);
    screen.PrintLineAt(21, 4, frame.bottom);
    PrintShadow(program, 21, 78, "  ");
    // Row 22 under the shadow is the bottom edge of the main frame.
    PrintShadow(program, 22, 6, Text(74, kHorizontal));
}

bool ReadYesNoInMainColours(Program& program, const PlacedText& question) {
    UseMainColours(program);
    program.screen().ParkCursorAfter(question);
    for (;;) {
        if (const std::optional<bool> answer = key::YesNoAnswer(program.ReadKey())) return *answer;
    }
}

void WaitForKeyInMainColours(Program& program, const PlacedText& message) {
    UseMainColours(program);
    program.screen().ParkCursorAfter(message);
    WaitForKey(program.console.keyboard);
}

bool WaitForYesNo(Program& program, const PlacedText& question) {
    program.screen().ParkCursorAfter(question);
    for (;;) {
        const std::optional<bool> answer = key::YesNoAnswer(WaitForKey(program.console.keyboard));
        if (answer) return *answer;
    }
}

bool AskInWarningBox(Program& program, const PlacedText& question) {
    ShowWarningBox(program);
    program.screen().PrintLineAt(question);
    return ReadYesNoInMainColours(program, question);
}

}  // namespace quilm

// The SYSTEM SETUP screen: everything but the palette swatches in the information colours.
#include "setup/setup_screen.h"

#include <algorithm>

#include "console/cp437.h"
#include "entry/text_field.h"
#include "setup/setup_texts.h"
#include "shell/program.h"

namespace quilm {
namespace {

void UseScreenColours(Program& program) {
    const Configuration& config = program.config();
    program.screen().SetColour(config.InfoTextFg, config.InfoBg);
}

// The headings and outcomes on row 16; the labels, their fields and the progress on row 19.
constexpr int kHeadingRow = 16;
constexpr int kFieldRow = 19;
constexpr int kLabelColumn = 10;
constexpr int kFieldColumn = 40;
constexpr int kFieldRowWipe = 78 - kLabelColumn + 1;  // from the labels to column 78

// Rows 2-22, where the main screen has its frame too.
void DrawFrame(Screen& screen) {
    static const BoxFrame frame = BoxFrameOfWidth(kScreenColumns, setup_text::kTitle);
    screen.Locate(2, 1);
    screen.PrintText(frame.top);
    for (int row = 3; row < 22; ++row) {
        screen.Locate(row, 1);
        screen.PrintText(Text(1, kVertical));
        screen.Locate(row, kScreenColumns);
        screen.PrintText(Text(1, kVertical));
    }
    screen.Locate(22, 1);
    screen.PrintText(frame.bottom);
}

void DrawPalette(Program& program) {
    Screen& screen = program.screen();
    const PlacedText& ruler = setup_text::kRuler;
    const PlacedText& label = setup_text::kForeground;
    screen.PrintLineAt(ruler);
    screen.PrintLineAt(label.row, label.column, label.text + Text(1, kRightTriangle));
    screen.PrintLineAt(setup_text::kBackground);
    for (int background = 0; background < kBackgroundColours; ++background) {
        UseScreenColours(program);
        // Each background's number stands left of its row of swatches, under the ruler.
        screen.Locate(ruler.row + 1 + background, ruler.column - 3);
        screen.PrintNumber(background);
        for (int foreground = 0; foreground < kForegroundColours; ++foreground) {
            screen.SetColour(foreground, background);
            screen.PrintText(setup_text::kSwatch);
        }
    }
    UseScreenColours(program);
}

}  // namespace

void DrawSetupScreen(Program& program) {
    UseScreenColours(program);
    program.screen().ClearScreen();
    DrawFrame(program.screen());
    ShowSetupHeading(program, setup_text::kSystemColours);
    DrawPalette(program);
}

void ShowSetupHeading(Program& program, const Text& text) {
    UseScreenColours(program);
    program.screen().PrintLineAt(kHeadingRow, kLabelColumn, text);
}

void ShowSetupProgress(Program& program, const Text& text) {
    UseScreenColours(program);
    program.screen().PrintLineAt(kFieldRow, kLabelColumn, text);
}

PlacedText SetupHeadingPlace(const char* text) {
    return {kHeadingRow, kLabelColumn, text};
}

PlacedText SetupProgressPlace(const char* text) {
    return {kFieldRow, kLabelColumn, text};
}

const Text& EditSetupField(Program& program, SetupSession& session, const Text& offered,
                           int width) {
    ProgramState& state = program.state;
    ShowSetupProgress(program, Blanks(kFieldRowWipe));
    // Never past the last label, whatever a caller does.
    session.SetupLabel =
        setup_text::kLabels[std::min(session.NextLabel, setup_text::kLabels.size() - 1)];
    ++session.NextLabel;
    ShowSetupProgress(program, session.SetupLabel);
    Text filled = offered;
    if (static_cast<int>(filled.size()) < width) filled.resize(width, ' ');
    // Overtype without showing it: the status line is not on this screen.
    state.EntryMode = "Ovr";
    EditFieldAt(program, {kFieldRow, kFieldColumn, width}, filled);
    return state.FieldText;
}

}  // namespace quilm

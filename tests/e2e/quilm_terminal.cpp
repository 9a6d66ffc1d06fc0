// Start-up paths and the checks of the terminal after quilm has ended.
#include "e2e/quilm_terminal.h"

#include <algorithm>

namespace quilm::e2e {

// Pads `text` with spaces to the 70 cells of a list line, the form TextOnRow reads back. "Café £3"
// has 9 bytes but 7 characters and so gets 63 spaces. The text may have at most 70 characters, as
// the count of spaces must not go negative.
std::string ListLine(const std::string& text) {
    // Counted in characters: a UTF-8 continuation byte starts none.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        // The é of "Café" is C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return text + std::string(70 - characters, ' ');
}

CapturedScreen QuilmTerminal::StartAtMainScreen(const std::vector<std::string>& arguments) {
    StartQuilm(arguments);
    WaitForText(kPressAKey);
    Press("Enter");
    return WaitForText(kMenuBar);
}

// Rows are those of the screen, and the list starts at row 3, so row 4 is its second line. The
// menu bar must be there too, so a screen with a question in its place is not taken for the main
// one.
CapturedScreen QuilmTerminal::WaitForMarkerOnRow(int row) {
    return WaitUntil(
        [&](const CapturedScreen& s) {
            return s.Row(23) == kMenuBar && s.At(row, 2).glyph == kMarker;
        },
        "the marker on row " + std::to_string(row));
}

// Compares from row 3 down and ignores the rows below the last text given. With no texts it only
// waits for the menu bar.
CapturedScreen QuilmTerminal::WaitForList(const std::vector<std::string>& texts) {
    return WaitUntil(
        [&](const CapturedScreen& s) {
            if (s.Row(23) != kMenuBar) return false;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                if (TextOnRow(s, 3 + static_cast<int>(i)) != ListLine(texts[i])) return false;
            }
            return true;
        },
        "the list to read \"" + (texts.empty() ? std::string() : texts.front()) + "\", ...");
}

void QuilmTerminal::TypeLine(const std::string& text) {
    Press("e");
    // The blinking cell is the cursor in the field's first column; letters sent before it appears
    // could be taken as menu keys.
    WaitUntil([](const CapturedScreen& s) { return s.At(20, 6).blink; }, "the edit field");
    Type(text);
    // Once the text shows, the field has taken all of it. After Enter nothing is awaited, so
    // callers wait for the list themselves.
    WaitForText(text);
    Press("Enter");
}

void QuilmTerminal::AnswerName(const std::string& prompt, const std::string& name) {
    WaitForText(prompt);
    Type(name);
    // "LIST", for example, is followed by four Del presses, and a name of eight or more bytes by
    // none.
    for (std::size_t i = name.size(); i < 8; ++i) Press("DC");  // Del pulls the rest left
    Press("Enter");
}

// Both ends count: columns 8 to 77 are 70 cells.
std::string QuilmTerminal::TextOnRow(const CapturedScreen& screen, int row) {
    return screen.Cells(row, 8, 77);
}

testing::AssertionResult ShowsColours(const CapturedScreen& screen, int row, int column,
                                      int foreground, int background) {
    if (screen.HasColours(row, column, foreground, background)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << screen.Describe(row, column) << ", not program colours "
                                       << foreground << " on " << background;
}

// Waits for the exit first, so that the checks see what quilm left behind and not a state it was
// still going to undo.
void ExpectTerminalGivenBack(TerminalSession& terminal) {
    terminal.WaitForExit();
    EXPECT_EQ(terminal.Format("#{alternate_on}"), "0") << "still on the alternate screen";
    EXPECT_EQ(terminal.Format("#{cursor_flag}"), "1") << "the cursor is still hidden";
    EXPECT_EQ(terminal.Format("#{keypad_cursor_flag}#{keypad_flag}"), "00")
        << "cursor keys or keypad left in application mode";
    EXPECT_TRUE(terminal.TermiosGivenBack()) << "termios differ from those at start";
    const CapturedScreen screen = terminal.WaitForText(kGivenBackMark);
    EXPECT_FALSE(screen.Contains("QUILMANDER")) << screen.Dump();
    const std::optional<CellPosition> mark = screen.Find(kGivenBackMark);
    // ASSERT_TRUE returns from this function on failure, so the empty optional is not dereferenced
    // below.
    ASSERT_TRUE(mark.has_value());
    const TerminalCell& cell = screen.At(mark->row, mark->column);
    EXPECT_EQ(cell.foreground, kDefaultColour) << "colours not reset";
    EXPECT_EQ(cell.background, kDefaultColour) << "colours not reset";
    EXPECT_FALSE(cell.blink) << "blink not reset";
    EXPECT_FALSE(cell.bold) << "bold not reset";
    // The shell's terminal echoes a paste; marks around it would show as ^[[200~.
    terminal.Paste("pasted");
    const CapturedScreen echoed = terminal.WaitForText("pasted");
    EXPECT_FALSE(echoed.Contains("200~")) << "pastes are still marked";
}

}  // namespace quilm::e2e

// The real quilm in a real terminal, with the screens a user meets on the way to each task.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/terminal_session.h"

namespace quilm::e2e {

inline const std::string kMenuBar =
    "  New  Open  Edit  Insert  Delete  Move  Copy  Blank  Print  Save  Setup  Quit  ";
inline const std::string kPressAKey = " Press a key ... ";
inline const std::string kMarker = "\xE2\x96\xBA";  // the cursor marker, ►

// The 70 characters of a list line as the screen shows them: the text and blanks after it.
std::string ListLine(const std::string& text);

class QuilmTerminal : public TerminalSession {
  public:
    void StartQuilm(const std::vector<std::string>& arguments = {}) {
        Start(QUILM_BINARY, arguments);
    }
    // Starts quilm, waits for the title screen's prompt, presses a key, waits for the menu bar.
    CapturedScreen StartAtMainScreen(const std::vector<std::string>& arguments = {});
    // Waits for the main screen with the marker on screen row `row` (3-20).
    CapturedScreen WaitForMarkerOnRow(int row);
    // Waits until the list rows from 3 on hold these texts and the main screen is whole.
    CapturedScreen WaitForList(const std::vector<std::string>& texts);
    // Edit on the current line: types `text` into the field and leaves it with Enter.
    void TypeLine(const std::string& text);
    // Answers a file name field (Open, Save) that offers a name in overtype mode: types `name`
    // over it and clears the rest of the eight cells.
    void AnswerName(const std::string& prompt, const std::string& name);
    // The 70 text cells of list line shown on screen row `row`.
    static std::string TextOnRow(const CapturedScreen& screen, int row);
};

// The cell shows program colours `foreground` on `background`; says what it shows if not.
testing::AssertionResult ShowsColours(const CapturedScreen& screen, int row, int column,
                                      int foreground, int background);

// Names a parameterised case by its `name` member.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& param) const {
        return param.param.name;
    }
};

// Checks that the terminal is as the program found it: normal screen, cursor shown, cursor
// keys and keypad back in normal mode, pastes unmarked, termios unchanged, and text written
// afterwards in plain default colours.
void ExpectTerminalGivenBack(TerminalSession& terminal);

}  // namespace quilm::e2e

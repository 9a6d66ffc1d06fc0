// The terminal of stdout as its terminfo entry describes it, in the frame encoder's terms.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "terminal/palette_setting.h"
#include "terminal/terminal_capabilities.h"

namespace quilm {

struct TerminalUnusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct TerminfoTerminal {
    TerminalCapabilities capabilities;
    std::string enter;             // into full-screen mode
    bool alternateScreen = false;  // full-screen mode has a screen of its own
    std::string plain;             // attributes and character set back to normal
    std::string leave;             // out of full-screen mode, the cursor shown again
    int height = 0;                // the size the entry gives, for when the system gives none
    int width = 0;
    TerminalCapabilities::Position moveTo;
    // Asks the terminal its name and version, sent once with the enter bytes where the answer
    // may let it repeat any glyph (AnswerRepeatsAnyGlyph), else "". No answer is waited for.
    std::string nameQuestion;
    // The entry's saved cursor, in the form xterm takes, for when the answer to that question
    // shows that the terminal keeps it apart from its alternate screen's; else "".
    std::string saveCursor;
    std::string restoreCursor;
};

// `capability` without its padding ("$<5>" and the like).
std::string WithoutPadding(std::string_view capability);

// Throws TerminalUnusable when TERM is unset or unknown, or its terminal cannot place the cursor.
TerminfoTerminal LoadTerminfoTerminal(bool unicode, PaletteChoice palette);

// The terminal, asked its name, named one that draws a repeat of a glyph of several bytes right:
// xterm ("XTerm(379)").
bool AnswerRepeatsAnyGlyph(const TerminfoTerminal& terminal, std::string_view nameAndVersion);
// The same answer shows a terminal that keeps the cursor the program saves apart from the one
// its alternate screen saves for the shell (xterm keeps one for each screen).
bool AnswerKeepsSavedCursorApart(const TerminfoTerminal& terminal, std::string_view nameAndVersion);

}  // namespace quilm

// The message shown while the terminal cannot show a row of the 80x25 screen that holds
// something: a terminal narrower than 80 columns, or one whose rows end above it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/screen.h"
#include "terminal/terminal_capabilities.h"

namespace quilm {

inline constexpr int kNeededColumns = 80;
// Every screen has its last character on row 23 or above, but for a rare few.
inline constexpr int kFewestRows = 23;

// Short lines, so that they fit even a very small terminal. `neededRows`: the rows down to the
// lowest one that holds something, at least kFewestRows.
inline std::vector<std::string> SizeMessageLines(int rows, int columns, int neededRows) {
    return {
        "Quilmander needs a terminal",
        "of at least 80 x " + std::to_string(neededRows) + ".",
        "This one is " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
        "Please make it larger,",
        "or press Esc to quit.",
    };
}

// The rows of `screen` down to the lowest one that holds a character `glyphs` shows as more than
// a blank (a blank's colour does not count); 0 when every row is blank.
inline int RowsHoldingText(const Screen& screen, const std::array<TerminalGlyph, 256>& glyphs) {
    for (int row = kScreenRows; row > 0; --row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const std::uint8_t code = screen.At(row, column).character;
            if (code == ' ') continue;  // the usual blank, with no look at its glyph
            const TerminalGlyph& glyph = glyphs[code];
            if (glyph.kind == TerminalGlyph::Kind::LineDrawing || glyph.character != ' ')
                return row;
        }
    }
    return 0;
}

}  // namespace quilm

// How each screen byte is written to a terminal: its code page 437 glyph where the terminal
// speaks Unicode, otherwise a line-drawing character or a readable ASCII stand-in.
#pragma once

#include <cstdint>

namespace quilm {

struct TerminalGlyph {
    enum class Kind {
        Unicode,      // character is the code point of the glyph
        LineDrawing,  // character is the letter of the terminal's line-drawing set (ACS)
        Ascii,        // character is a printable ASCII character
    };
    Kind kind;
    char32_t character;
};

TerminalGlyph ChooseGlyph(std::uint8_t code, bool unicodeTerminal);

// The letter of the line-drawing set whose glyph is the glyph of `code` itself (the single box
// lines ─ │ ┌ ┐ └ ┘ ├ ┤ ┬ ┴ ┼), or 0 where the set has only a look-alike or nothing.
char SameInLineDrawing(std::uint8_t code);

// A printable ASCII character that reads like the glyph of `code` (C for Ç, + for ┼).
char AsciiStandIn(std::uint8_t code);

}  // namespace quilm

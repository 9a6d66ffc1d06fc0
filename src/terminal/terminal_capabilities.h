// What the frame encoder knows of a terminal: the strings of its capabilities, already filled in
// for a position or a colour, and how it shows each screen byte. Pure data, so that tests can
// describe a terminal without one.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "terminal/glyph_choice.h"

namespace quilm {

// How the program's sixteen colours are asked of a terminal.
enum class ColourDepth {
    None,        // a monochrome terminal: light backgrounds become reverse video
    Eight,       // eight colours: the bright foregrounds 8-15 are drawn bold
    Sixteen,     // the terminal's own sixteen colours, however its theme shows them
    Indexed256,  // the nearest of the 256-colour cube and grey ramp, within 10 per channel
    Direct,      // the PC colours themselves, in 24-bit colour
};

struct TerminalCapabilities {
    using Position = std::function<std::string(int row, int column)>;  // both from 0
    using Number = std::function<std::string(int)>;

    Position moveTo;          // to a row and column (always there)
    Number columnTo;          // to a column of the cursor's row, or empty
    Number right;             // n columns right, or empty
    std::string left = "\b";  // one column left, or ""
    std::string down = "\n";  // one row down in the same column, or ""
    std::string toLineStart = "\r";
    std::string clear;       // the whole screen blank, cursor home
    Position scrollRegion;   // rows top..bottom scroll alone, or empty
    std::string scrollUp;    // at the bottom of the region: its rows move up one
    std::string scrollDown;  // at the top of the region: its rows move down one
    std::string hideCursor;
    std::string showCursor;
    // The cursor saved with the attributes in force, and put back with them: only where the
    // terminal keeps this saved cursor apart from the one its alternate screen saves, so that
    // the shell's cursor comes back where it was. Empty elsewhere.
    std::string saveCursor;
    std::string restoreCursor;

    // Cheaper ways the terminal may offer; each is empty (or false) where it has none, and the
    // frame encoder then does without it.
    std::string up;  // one row up in the same column
    Number upBy;     // n rows up, n rows down, to a row of the cursor's column
    Number downBy;
    Number rowTo;
    Number leftBy;                 // n columns left
    Number scrollUpBy;             // the region's rows up n, the cursor staying where it is
    Number scrollDownBy;           // and down n
    std::string regionReset;       // the whole screen scrolls again (the cursor goes home)
    Number repeat;                 // the character just written n more times
    bool repeatsAnyGlyph = false;  // and a glyph of several bytes too, not only one of one byte
    Number insertBlanks;           // n blanks in at the cursor, the rest of the row moved right
    Number deleteCells;            // n cells out at the cursor, the rest of the row moved left
    Number eraseCells;             // n cells from the cursor blank, the cursor staying
    std::string eraseToRowEnd;     // the cursor's cell and those right of it blank
    // Erased cells take the background colour in force; otherwise the terminal's own.
    bool backgroundErase = false;

    ColourDepth depth = ColourDepth::Sixteen;
    // Attributes as "\e[...m" with one number each, so that a change sends only what changed.
    bool ansiAttributes = true;
    std::string plain;  // all attributes off, colours to the terminal's own
    std::string bold;
    std::string blink;
    std::string reverse;
    Number foreground;  // terminal colour 0-255
    Number background;
    Number exactForeground;  // 0xRRGGBB, for ColourDepth::Direct
    Number exactBackground;
    // Writing the bottom-right cell scrolls the screen, so that cell is left alone.
    bool scrollsAtLastCell = false;
    // After the last column is written the cursor waits at the margin (a carriage return still
    // takes it to the start of the same row); otherwise where it goes is not relied on.
    bool waitsAtMargin = true;

    std::string lineDrawingOn;  // for glyphs of Kind::LineDrawing, whose character is the byte
    std::string lineDrawingOff;
    std::array<TerminalGlyph, 256> glyphs{};
    // For a Unicode glyph that the line-drawing set draws as well, where the frame encoder may
    // choose that set instead: its byte there; 0 for every other.
    std::array<char, 256> lineDrawingLetters{};
};

}  // namespace quilm

// What a real terminal shows: the cells of a pane captured with their colours and attributes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quilm::e2e {

constexpr int kDefaultColour = -1;     // the terminal's own default colour
constexpr int kExactColour = 1 << 24;  // plus 0xRRGGBB: a 24-bit colour

struct TerminalCell {
    std::string glyph = " ";          // one character, UTF-8; line-drawing letters as their glyphs
    bool lineDrawing = false;         // drawn from the terminal's line-drawing set
    int foreground = kDefaultColour;  // terminal colour index 0-255, or kExactColour + 0xRRGGBB
    int background = kDefaultColour;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

// Two cells look the same: glyph, background and blink, and the foreground unless blank.
bool LookTheSame(const TerminalCell& a, const TerminalCell& b);

// The terminal colour index that shows the program's colour `pcColour` (0-15): the program
// counts blue as 1 and red as 4, the terminal the other way round.
int TerminalColourOf(int pcColour);

// The program colour (0-15) that a terminal colour shows, -1 for any other: the terminal's own
// 0-15, the entries of the 256-colour cube and grey ramp nearest to the PC colours, and the PC
// colours as 24-bit colours.
int PcColourOf(int terminalColour);

struct CellPosition {
    int row;
    int column;
};

// tmux reports the colours of cells that were written, not of cells a terminal erased (with
// ED, EL or ECH, which curses uses for runs of blanks): those read as blanks in the default
// colours whatever background they show, so colours are checked on written cells.
class CapturedScreen {
  public:
    // Parses `capture-pane -p -e -N` output: text with SGR sequences, one line per row.
    static CapturedScreen Parse(const std::string& capture, int rows, int columns);

    int Rows() const { return static_cast<int>(cells_.size()); }
    // Row and column count from 1.
    const TerminalCell& At(int row, int column) const;
    std::string Row(int row) const;
    std::string Cells(int row, int first, int last) const;
    bool Contains(const std::string& text) const;
    // Where `text` starts, counted in cells, not bytes.
    std::optional<CellPosition> Find(const std::string& text) const;
    // True when the cell shows the program colours in any of the forms of PcColourOf, bright
    // foregrounds either as the bright colour or as bold on the base colour.
    bool HasColours(int row, int column, int pcForeground, int pcBackground) const;
    std::string Describe(int row, int column) const;  // a cell's glyph and attributes
    std::string Dump() const;                         // every row, for failure messages

  private:
    std::vector<std::vector<TerminalCell>> cells_;
};

}  // namespace quilm::e2e

// Parsing the SGR sequences of a captured pane into cells.
#include "e2e/captured_screen.h"

#include <cstdio>
#include <sstream>
#include <utility>

namespace quilm::e2e {
namespace {

// Turns the text of a captured tmux pane into a grid of cells that tests can search and compare by
// colour. Parse hands each line to ParseLine, which lets escape sequences change one Attributes
// object and stamps its current state on every character it stores. That object lives for the
// whole capture, so lines must be parsed from the top down. The lookup methods count rows and
// columns from 1, and HasColours translates terminal colours back to the 16 PC colours before it
// compares.
struct Attributes {
    int foreground = kDefaultColour;
    int background = kDefaultColour;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool lineDrawing = false;  // shifted out (SO) to the terminal's line-drawing set
};

// What a letter of the line-drawing set shows; tmux captures such cells as SO, letter, SI.
std::string LineDrawingGlyph(char letter) {
    static const std::pair<char, const char*> kGlyphs[] = {
        {'j', "\u2518"}, {'k', "\u2510"}, {'l', "\u250C"}, {'m', "\u2514"}, {'n', "\u253C"},
        {'q', "\u2500"}, {'t', "\u251C"}, {'u', "\u2524"}, {'v', "\u2534"}, {'w', "\u252C"},
        {'x', "\u2502"}, {'a', "\u2592"}, {'o', "\u23BA"}, {'s', "\u23BD"}, {'`', "\u25C6"},
        {'~', "\u00B7"}, {'0', "\u2588"}, {'h', "\u2591"}, {',', "\u2190"}, {'+', "\u2192"},
        {'.', "\u2193"}, {'-', "\u2191"}, {'f', "\u00B0"}, {'g', "\u00B1"},
    };
    for (const auto& [from, glyph] : kGlyphs) {
        if (from == letter) return glyph;
    }
    // A character without an entry in the table shows as itself.
    return std::string(1, letter);
}

// Empty parameters count as 0: an empty text gives {0}, which ApplySgr takes as a reset, and
// "1;;31" gives {1, 0, 31}. Colons separate like semicolons, and other characters are passed over.
std::vector<int> ParametersOf(const std::string& text) {
    std::vector<int> numbers;
    int value = 0;
    for (char c : text) {
        if (c == ';' || c == ':') {
            numbers.push_back(value);
            value = 0;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
        }
    }
    // The last number has no separator after it, so it is added here.
    numbers.push_back(value);
    return numbers;
}

// Reads an extended colour (5;n or 2;r;g;b) after 38 or 48.
int ExtendedColour(const std::vector<int>& p, std::size_t& i) {
    if (i + 1 < p.size() && p[i + 1] == 5 && i + 2 < p.size()) {
        // The index is left on the last parameter used, so that the loop in ApplySgr goes on
        // behind it. In 38;5;196;1 it moves from 0 to 2, the colour is 196, and the 1 is then read
        // as bold.
        i += 2;
        return p[i];
    }
    if (i + 1 < p.size() && p[i + 1] == 2 && i + 4 < p.size()) {
        i += 4;
        // The kExactColour bit keeps an RGB value apart from the palette numbers: 2;255;85;85
        // gives that bit together with FF5555.
        return kExactColour | (p[i - 2] & 0xFF) << 16 | (p[i - 1] & 0xFF) << 8 | (p[i] & 0xFF);
    }
    return kDefaultColour;
}

// Applies the codes from left to right on top of the state so far, and ignores those it does not
// know. The bright ranges map to 8 to 15, so 31 is colour 1, 91 is colour 9 and 103 is background
// 11.
void ApplySgr(const std::string& parameters, Attributes& a) {
    const std::vector<int> p = ParametersOf(parameters);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int code = p[i];
        if (code == 0)
            a = Attributes{.lineDrawing = a.lineDrawing};  // SGR leaves SO alone
        else if (code == 1)
            a.bold = true;
        else if (code == 22)
            a.bold = false;
        else if (code == 5 || code == 6)
            a.blink = true;
        else if (code == 25)
            a.blink = false;
        else if (code == 7)
            a.reverse = true;
        else if (code == 27)
            a.reverse = false;
        else if (code >= 30 && code <= 37)
            a.foreground = code - 30;
        else if (code == 38)
            a.foreground = ExtendedColour(p, i);
        else if (code == 39)
            a.foreground = kDefaultColour;
        else if (code >= 40 && code <= 47)
            a.background = code - 40;
        else if (code == 48)
            a.background = ExtendedColour(p, i);
        else if (code == 49)
            a.background = kDefaultColour;
        else if (code >= 90 && code <= 97)
            a.foreground = code - 90 + 8;
        else if (code >= 100 && code <= 107)
            a.background = code - 100 + 8;
    }
}

std::string ColourName(int colour) {
    if (colour < kExactColour) return std::to_string(colour);
    // Exactly enough for "#", six hex digits and the closing zero. The mask below removes the
    // kExactColour bit, which would otherwise add digits.
    char name[8];
    std::snprintf(name, sizeof name, "#%06x", colour & 0xFFFFFF);
    return name;
}

// The first byte of a UTF-8 character tells its length: "é" starts with C3 and takes 2 bytes, "─"
// starts with E2 and takes 3. ASCII and stray continuation bytes count as 1, so parsing always
// moves forward.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The attributes run on from one line to the next: tmux sends only what changes.
std::vector<TerminalCell> ParseLine(const std::string& line, int columns, Attributes& a) {
    std::vector<TerminalCell> row;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
            // The first letter after the bracket ends the sequence, and the parameters lie between
            // the two.
            const std::size_t end = line.find_first_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                "abcdefghijklmnopqrstuvwxyz",
                i + 2);
            // A sequence cut off by the end of the line shows nothing, so the rest of the line is
            // dropped.
            if (end == std::string::npos) break;
            // Only sequences ending in "m" set colours and attributes; the others are skipped
            // without leaving a cell.
            if (line[end] == 'm') ApplySgr(line.substr(i + 2, end - i - 2), a);
            i = end + 1;
            continue;
        }
        // Shift-out and shift-in switch the line-drawing set on and off and take up no cell
        // themselves.
        if (line[i] == '\x0e' || line[i] == '\x0f') {
            a.lineDrawing = line[i] == '\x0e';
            ++i;
            continue;
        }
        // A character of several bytes still becomes one cell, which keeps the index in the row
        // equal to the screen column. Only single bytes are translated through the line-drawing
        // set.
        const std::size_t length = Utf8Length(static_cast<unsigned char>(line[i]));
        const std::string glyph =
            a.lineDrawing && length == 1 ? LineDrawingGlyph(line[i]) : line.substr(i, length);
        row.push_back(
            {glyph, a.lineDrawing, a.foreground, a.background, a.bold, a.blink, a.reverse});
        i += length;
    }
    // A short line is filled up with default cells and a long one is cut, so every row has the
    // same width.
    row.resize(static_cast<std::size_t>(columns));
    return row;
}

}  // namespace

// A blank shows neither its foreground nor bold, so those two are compared only for other glyphs.
// Background and blink are visible on a blank too and always count.
bool LookTheSame(const TerminalCell& a, const TerminalCell& b) {
    const bool blank = a.glyph == " ";
    return a.glyph == b.glyph && a.background == b.background && a.blink == b.blink &&
           (blank || (a.foreground == b.foreground && a.bold == b.bold));
}

// The PC and ANSI palettes swap the places of red and blue, while bit 3 means bright in both. PC
// 12 splits into 4 and 8; 4 becomes 1, and the result is 9.
int TerminalColourOf(int pcColour) {
    static constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAnsiOfPc[pcColour & 7] + (pcColour & 8);
}

// Accepts a colour in any of three forms: the basic number, a palette index or an exact RGB value.
// For PC 12 these are 9, 203 and FF5555. Anything that matches no entry gives -1.
int PcColourOf(int terminalColour) {
    static constexpr int kIndexed[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                         240, 63, 83, 87, 203, 207, 227, 231};
    static constexpr int kExact[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int pc = 0; pc < 16; ++pc) {
        if (terminalColour == TerminalColourOf(pc) || terminalColour == kIndexed[pc] ||
            terminalColour == (kExactColour | kExact[pc]))
            return pc;
    }
    return -1;
}

CapturedScreen CapturedScreen::Parse(const std::string& capture, int rows, int columns) {
    CapturedScreen screen;
    std::istringstream lines(capture);
    std::string line;
    Attributes attributes;
    // The row count is tested first, so lines beyond the wanted rows are not read.
    while (static_cast<int>(screen.cells_.size()) < rows && std::getline(lines, line)) {
        screen.cells_.push_back(ParseLine(line, columns, attributes));
    }
    // Missing lines become rows of default cells, so every position inside the given size can be
    // asked for.
    screen.cells_.resize(static_cast<std::size_t>(rows),
                         std::vector<TerminalCell>(static_cast<std::size_t>(columns)));
    return screen;
}

// Positions outside the grid throw std::out_of_range. Row or column 0 does too, because
// subtracting 1 wraps round to a huge index.
const TerminalCell& CapturedScreen::At(int row, int column) const {
    return cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
}

std::string CapturedScreen::Cells(int row, int first, int last) const {
    std::string text;
    for (int column = first; column <= last; ++column) text += At(row, column).glyph;
    return text;
}

std::string CapturedScreen::Row(int row) const {
    return Cells(row, 1, static_cast<int>(cells_.at(static_cast<std::size_t>(row - 1)).size()));
}

// Each row is searched by itself, so a text that runs over from one row to the next is not found.
bool CapturedScreen::Contains(const std::string& text) const {
    for (int row = 1; row <= Rows(); ++row) {
        if (Row(row).find(text) != std::string::npos) return true;
    }
    return false;
}

// Compares from cell to cell, because an offset in the row's text would count bytes. In a row
// starting "│a" the letter is found at column 2, although three bytes stand before it.
std::optional<CellPosition> CapturedScreen::Find(const std::string& text) const {
    for (int row = 1; row <= Rows(); ++row) {
        const auto& cells = cells_[static_cast<std::size_t>(row - 1)];
        for (std::size_t first = 0; first < cells.size(); ++first) {
            std::string shown;
            // Collects glyphs only until there are enough bytes to compare. Near the right edge
            // the cells may run out first, and then the size check below rejects the match.
            for (std::size_t c = first; c < cells.size() && shown.size() < text.size(); ++c) {
                shown += cells[c].glyph;
            }
            if (shown.compare(0, text.size(), text) == 0 && shown.size() >= text.size()) {
                return CellPosition{row, static_cast<int>(first) + 1};
            }
        }
    }
    return std::nullopt;
}

bool CapturedScreen::HasColours(int row, int column, int pcForeground, int pcBackground) const {
    const TerminalCell& cell = At(row, column);
    // Bold on one of the eight dark colours also counts as its bright partner, as many terminals
    // show it so: PC colour 4 with bold matches 12 as well as 4. An unknown colour is -1 and
    // matches only where the cell is blank.
    const int fg = PcColourOf(cell.foreground);
    // A blank shows no foreground, and terminals erase with the background colour alone.
    const bool fgShown = cell.glyph == " " || (fg >= 0 && fg == pcForeground) ||
                         (fg >= 0 && fg < 8 && cell.bold && fg + 8 == pcForeground);
    return fgShown && PcColourOf(cell.background) == pcBackground;
}

// Shows the colours as the terminal sent them, not as PC numbers, so a colour that PcColourOf
// cannot place can still be read in a failure message.
std::string CapturedScreen::Describe(int row, int column) const {
    const TerminalCell& cell = At(row, column);
    return "cell " + std::to_string(row) + "," + std::to_string(column) + " \"" + cell.glyph +
           "\" fg " + ColourName(cell.foreground) + " bg " + ColourName(cell.background) +
           (cell.bold ? " bold" : "") + (cell.blink ? " blink" : "") +
           (cell.reverse ? " reverse" : "");
}

std::string CapturedScreen::Dump() const {
    std::string text;
    for (int row = 1; row <= Rows(); ++row) {
        // Pads one-digit row numbers so that the bars line up.
        if (row < 10) text += ' ';
        text += std::to_string(row);
        text += '|';
        text += Row(row);
        text += "|\n";
    }
    return text;
}

}  // namespace quilm::e2e

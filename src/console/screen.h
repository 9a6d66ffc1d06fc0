// The virtual 25x80 text screen that every part of the program draws on.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/text.h"

namespace quilm {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// The foreground that SetColour draws blinking.
inline int Blinking(int foreground) {
    return foreground + 16;
}

// The sixteen colours of the PC text palette as 0xRRGGBB: the colours every screen is made for.
inline constexpr std::array<std::uint32_t, 16> kPcPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// A text and the place where it is drawn; trailing blanks belong to the text.
struct PlacedText {
    int row;
    int column;
    const char* text;
};

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;  // 0-15
    std::uint8_t background = 0;  // 0-7
    bool blink = false;

    friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
  public:
    Screen();

    void Locate(int row, int column);
    // A foreground of 16-31 is foreground - 16 drawn blinking.
    void SetColour(int foreground, int background);
    // Writes a text at the cursor with the column-81 rule; 13 acts as NewLine.
    void PrintText(std::string_view text);
    // Writes every byte as its glyph, 13 included: for list lines, which may hold any byte.
    void PrintGlyphs(std::string_view text);
    void PrintNumber(long number);
    // The common step of every screen: Locate, PrintText, NewLine.
    void PrintLineAt(int row, int column, std::string_view text);
    void PrintLineAt(const PlacedText& placed) {
        PrintLineAt(placed.row, placed.column, placed.text);
    }
    void NewLine();
    void ClearScreen();
    void SetCursorVisible(bool visible);
    // Where the terminal's cursor rests while it is hidden, for a terminal that cannot hide it
    // and for a screen reader: the place the user looks at. ClearScreen forgets it.
    void ParkCursor(int row, int column);
    // On the cell after the text's last character other than a blank.
    void ParkCursorAfter(const PlacedText& placed);

    const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }
    // The characters of one row, 80 bytes.
    Text RowText(int row) const;
    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }
    bool CursorVisible() const { return cursorVisible_; }
    // 0 when the cursor is parked nowhere: it rests where the last drawing left it.
    int ParkedRow() const { return parkedRow_; }
    int ParkedColumn() const { return parkedColumn_; }
    int Foreground() const { return blink_ ? Blinking(foreground_) : foreground_; }
    int Background() const { return background_; }

  private:
    void ScrollUp();
    void Print(std::string_view text, bool controlCodes);

    std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_;
    int row_ = 1;
    int column_ = 1;
    std::uint8_t foreground_ = 7;
    std::uint8_t background_ = 0;
    bool blink_ = false;
    bool cursorVisible_ = true;
    int parkedRow_ = 0;
    int parkedColumn_ = 0;
};

}  // namespace quilm

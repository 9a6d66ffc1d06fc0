// Cursor, scrolling and colour rules of the virtual text screen.
#include "console/screen.h"

#include <algorithm>
#include <string_view>

namespace quilm {

// Text passes through Print, which decides on a line break for the text as a whole, then Put,
// which stores one cell in the current colours and advances the cursor. NewLine and ScrollUp take
// over at the right and lower edges. Cursor and colours persist between calls, so callers set them
// before printing.
Screen::Screen() {
    ClearScreen();
}

void Screen::Locate(int row, int column) {
    row_ = std::clamp(row, 1, kScreenRows);
    column_ = std::clamp(column, 1, kScreenColumns);
}

void Screen::SetColour(int foreground, int background) {
    blink_ = (foreground & 16) != 0;
    foreground_ = static_cast<std::uint8_t>(foreground & 15);
    background_ = static_cast<std::uint8_t>(background & 7);
}

void Screen::PrintText(std::string_view text) {
    Print(text, true);
}

void Screen::PrintGlyphs(std::string_view text) {
    Print(text, false);
}

// Row by row: every character up to the row's end (or a 13 that acts as NewLine) goes into its
// cell in one pass, as if one at a time.
void Screen::Print(std::string_view text, bool controlCodes) {
    if (column_ + static_cast<long>(text.size()) > kScreenColumns + 1) NewLine();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t room = static_cast<std::size_t>(kScreenColumns - column_ + 1);
        std::size_t end = std::min(text.size(), at + room);
        if (controlCodes) end = std::min(end, text.find('\r', at));
        // A copy of the colours, which the cells written might otherwise alias.
        Cell drawn{' ', foreground_, background_, blink_};
        Cell* cell = &cells_[row_ - 1][column_ - 1];
        for (std::size_t i = at; i < end; ++i) {
            drawn.character = static_cast<std::uint8_t>(text[i]);
            *cell++ = drawn;
        }
        column_ += static_cast<int>(end - at);
        at = end;
        if (column_ > kScreenColumns) {
            NewLine();
        } else if (at < text.size()) {
            NewLine();  // the 13 that ended the run
            ++at;
        }
    }
}

void Screen::PrintNumber(long number) {
    PrintText(PrintFormat(number));
}

void Screen::PrintLineAt(int row, int column, std::string_view text) {
    Locate(row, column);
    PrintText(text);
    NewLine();
}

// Row 25 never scrolls: from row 24 or 25 the rows 1-24 move up and the cursor lands on row 24.
void Screen::NewLine() {
    column_ = 1;
    if (row_ < kScreenRows - 1) {
        ++row_;
        return;
    }
    ScrollUp();
    row_ = kScreenRows - 1;
}

void Screen::ScrollUp() {
    // Indexes 1-23 move to 0-22, front to back, so a row is read before it is overwritten.
    std::copy(cells_.begin() + 1, cells_.begin() + kScreenRows - 1, cells_.begin());
    cells_[kScreenRows - 2].fill(Cell{' ', foreground_, background_, false});
}

void Screen::ClearScreen() {
    for (auto& row : cells_) row.fill(Cell{' ', foreground_, background_, false});
    row_ = 1;
    column_ = 1;
    parkedRow_ = parkedColumn_ = 0;
}

void Screen::SetCursorVisible(bool visible) {
    cursorVisible_ = visible;
}

void Screen::ParkCursor(int row, int column) {
    parkedRow_ = std::clamp(row, 1, kScreenRows);
    parkedColumn_ = std::clamp(column, 1, kScreenColumns);
}

void Screen::ParkCursorAfter(const PlacedText& placed) {
    const std::string_view text(placed.text);
    const std::size_t end = text.find_last_not_of(' ');
    const int length = end == std::string_view::npos ? 0 : static_cast<int>(end) + 1;
    ParkCursor(placed.row, placed.column + length);
}

Text Screen::RowText(int row) const {
    Text text;
    for (const Cell& cell : cells_[row - 1]) text += static_cast<char>(cell.character);
    return text;
}

}  // namespace quilm

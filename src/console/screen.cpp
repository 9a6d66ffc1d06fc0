// Cursor, scrolling and colour rules of the virtual text screen.
#include "console/screen.h"

#include <algorithm>
#include <string_view>

namespace quilm {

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

void Screen::PrintText(const Text& text) {
    Print(text, true);
}

void Screen::PrintGlyphs(const Text& text) {
    Print(text, false);
}

void Screen::Print(const Text& text, bool controlCodes) {
    if (column_ + static_cast<long>(text.size()) > kScreenColumns + 1) NewLine();
    for (const char c : text) {
        const auto code = static_cast<std::uint8_t>(c);
        if (controlCodes && code == 13) {
            NewLine();
        } else {
            Put(code);
        }
    }
}

void Screen::PrintNumber(long number) {
    PrintText(PrintFormat(number));
}

void Screen::PrintLineAt(int row, int column, const Text& text) {
    Locate(row, column);
    PrintText(text);
    NewLine();
}

void Screen::Put(std::uint8_t character) {
    cells_[row_ - 1][column_ - 1] = Cell{character, foreground_, background_, blink_};
    if (column_ == kScreenColumns) {
        NewLine();
    } else {
        ++column_;
    }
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

// Writing frames with WriteConsoleOutputW.
#include "windows/console_presenter.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "terminal/size_message.h"

namespace quilm {
namespace {

// The rows down to the lowest that shows more than a blank, whatever the blank's colour.
int RowsShowingGlyphs(const Screen& screen) {
    for (int row = kScreenRows; row > 0; --row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            if (GlyphOf(screen.At(row, column).character) != U' ') return row;
        }
    }
    return 0;
}

// CHAR_INFO is a glyph and an attribute without padding, so the bytes compare as the cells.
bool SameRow(const ConsoleRow& one, const ConsoleRow& other) {
    return std::memcmp(one.data(), other.data(), sizeof(ConsoleRow)) == 0;
}

}  // namespace

void ConsolePresenter::Present(const Screen& screen) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    int rows = kScreenRows;
    if (::GetConsoleScreenBufferInfo(output_, &info) != 0) {
        const int columns = info.srWindow.Right - info.srWindow.Left + 1;
        rows = std::min<int>(info.srWindow.Bottom - info.srWindow.Top + 1, kScreenRows);
        // Rows the window does not have may stay unseen while they hold only blanks.
        const int holding = RowsShowingGlyphs(screen);
        if (columns < kNeededColumns || rows < holding) {
            ShowSizeMessage(rows, columns, std::max(holding, kFewestRows));
            return;
        }
    }
    if (std::exchange(tooSmall_, false) || rows != rowsShown_) shown_.reset();
    rowsShown_ = rows;
    const ConsoleFrame frame = FrameOf(screen);
    // Only the rows the window has: a console draws what is written below them by scrolling.
    for (int row = 0; row < rows; ++row) {
        if (!shown_ || !SameRow((*shown_)[row], frame[row])) WriteRow(row, frame[row]);
    }
    shown_ = frame;
    PlaceCursor(screen);
}

void ConsolePresenter::WriteRow(int row, const ConsoleRow& cells) {
    const SHORT at = static_cast<SHORT>(row);
    SMALL_RECT region{0, at, kScreenColumns - 1, at};
    ::WriteConsoleOutputW(output_, cells.data(), COORD{kScreenColumns, 1}, COORD{0, 0}, &region);
}

void ConsolePresenter::PlaceCursor(const Screen& screen) {
    const CONSOLE_CURSOR_INFO cursor{25, screen.CursorVisible() ? TRUE : FALSE};
    ::SetConsoleCursorInfo(output_, &cursor);
    if (screen.CursorVisible()) {
        ::SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(screen.CursorColumn() - 1),
                                                  static_cast<SHORT>(screen.CursorRow() - 1)});
    }
}

// Grey on black, from the top left, with the rest of the window cleared.
void ConsolePresenter::ShowSizeMessage(int rows, int columns, int neededRows) {
    if (tooSmall_ && shown_) return;
    tooSmall_ = true;
    Cell blank;
    ConsoleRow empty{};
    for (CHAR_INFO& cell : empty) cell = {{L' '}, AttributeOf(blank)};
    int row = 0;
    for (const std::string& line : SizeMessageLines(rows, columns, neededRows)) {
        ConsoleRow cells = empty;
        for (std::size_t i = 0; i < line.size() && i < cells.size(); ++i)
            cells[i].Char.UnicodeChar = static_cast<WCHAR>(static_cast<unsigned char>(line[i]));
        WriteRow(row++, cells);
    }
    // Only the rows the window has: writing below them would scroll the message away.
    while (row < std::min(rows, kScreenRows)) WriteRow(row++, empty);
    // The window shows the top left of the buffer, where the message is.
    const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
    ::SetConsoleWindowInfo(output_, TRUE, &window);
    ::SetConsoleCursorPosition(output_, COORD{0, 0});
    const CONSOLE_CURSOR_INFO hidden{1, FALSE};
    ::SetConsoleCursorInfo(output_, &hidden);
    shown_.reset();
}

}  // namespace quilm

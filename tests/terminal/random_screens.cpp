#include "random_screens.h"

#include <algorithm>
#include <array>

namespace quilm::test {
namespace {

int Pick(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// The cells of a row from `column` on, as they are, one colour for all.
void PrintAt(Screen& screen, int row, int column, const Text& text, std::mt19937& random) {
    screen.Locate(row, column);
    screen.SetColour(Pick(random, 0, 31), Pick(random, 0, 7));
    const int room = (row == kScreenRows ? kScreenColumns - 1 : kScreenColumns) + 1 - column;
    if (room > 0) screen.PrintGlyphs(text.substr(0, static_cast<std::size_t>(room)));
}

void MoveBand(Screen& screen, std::mt19937& random) {
    const int top = Pick(random, 1, 10), bottom = Pick(random, top + 1, kScreenRows);
    const int by = Pick(random, -3, 3);
    std::array<Text, kScreenRows + 1> rows;
    for (int r = top; r <= bottom; ++r) rows[r] = screen.RowText(r);
    for (int r = top; r <= bottom; ++r) {
        const int from = r + by;
        const Text text =
            from >= top && from <= bottom ? rows[from] : Text(80, char(Pick(random, 32, 255)));
        PrintAt(screen, r, 1, text, random);
    }
}

// Part of a row moved right (cells put in) or left (cells taken out), the cells keeping their
// colours, and something new at its end, as a field and its box do while typing.
void MoveAlongRow(Screen& screen, std::mt19937& random) {
    const int row = Pick(random, 1, kScreenRows), from = Pick(random, 1, 60);
    const int end = Pick(random, from + 8, kScreenColumns), by = Pick(random, -3, 3);
    std::array<Cell, kScreenColumns + 1> was{};
    for (int c = 1; c <= kScreenColumns; ++c) was[c] = screen.At(row, c);
    for (int c = from; c <= end; ++c) {
        const int source = c - by;
        const Cell cell = source >= from && source <= end ? was[source] : Cell{};
        screen.Locate(row, c);
        screen.SetColour(cell.foreground + (cell.blink ? 16 : 0), cell.background);
        if (!(row == kScreenRows && c == kScreenColumns))
            screen.PrintGlyphs(Text(1, static_cast<char>(cell.character)));
    }
}

// A box of single lines in one colour, as the message boxes are drawn, its inside left as it was,
// and at times a rule with a junction across it.
void DrawBox(Screen& screen, std::mt19937& random) {
    const int top = Pick(random, 1, kScreenRows - 2), bottom = Pick(random, top + 2, kScreenRows);
    const int left = Pick(random, 1, kScreenColumns - 2);
    const int right = Pick(random, left + 1, kScreenColumns);
    const auto rule = [&](char from, char across, char to) {
        Text text(static_cast<std::size_t>(right - left + 1), across);
        text.front() = from;
        text.back() = to;
        return text;
    };
    const int foreground = Pick(random, 0, 31), background = Pick(random, 0, 7);
    const auto print = [&](int row, int column, const Text& text) {
        screen.Locate(row, column);
        screen.SetColour(foreground, background);
        const int room = (row == kScreenRows ? kScreenColumns - 1 : kScreenColumns) + 1 - column;
        screen.PrintGlyphs(text.substr(0, static_cast<std::size_t>(std::max(room, 0))));
    };
    print(top, left, rule('\xDA', '\xC4', '\xBF'));
    for (int row = top + 1; row < bottom; ++row) {
        print(row, left, Text(1, '\xB3'));
        print(row, right, Text(1, '\xB3'));
    }
    if (bottom - top > 2 && Pick(random, 0, 1)) {
        Text across = rule('\xC3', '\xC4', '\xB4');
        across[across.size() / 2] = '\xC5';
        print(top + 1, left, across);
    }
    print(bottom, left, rule('\xC0', '\xC4', '\xD9'));
}

Text RandomText(std::mt19937& random) {
    Text text;
    for (int i = Pick(random, 1, 12); i > 0; --i) text += static_cast<char>(Pick(random, 0, 255));
    return text;
}

}  // namespace

void RandomChange(Screen& screen, std::mt19937& random) {
    switch (Pick(random, 0, 6)) {
        case 0:
            MoveBand(screen, random);
            break;
        case 1:
            screen.SetCursorVisible(Pick(random, 0, 1) == 1);
            screen.Locate(Pick(random, 1, kScreenRows), Pick(random, 1, kScreenColumns));
            screen.ParkCursor(Pick(random, 1, kScreenRows), Pick(random, 1, kScreenColumns));
            break;
        case 2:
            MoveAlongRow(screen, random);
            break;
        case 3: {  // one character many times, blanks most often, to the row's end at times
            const char repeated =
                Pick(random, 0, 1) ? ' ' : static_cast<char>(Pick(random, 0, 255));
            const int column = Pick(random, 1, kScreenColumns);
            PrintAt(screen, Pick(random, 1, kScreenRows), column,
                    Text(static_cast<std::size_t>(Pick(random, 2, 80)), repeated), random);
            break;
        }
        case 4:
            DrawBox(screen, random);
            break;
        default:
            PrintAt(screen, Pick(random, 1, kScreenRows), Pick(random, 1, kScreenColumns),
                    RandomText(random), random);
    }
}

}  // namespace quilm::test

// Snapshots, colour maps and the written-cell probe of the shell tests.
#include "support/screen_probe.h"

#include <gtest/gtest.h>

#include <cctype>

#include "console/keyboard.h"
#include "loop/main_loop.h"

namespace quilm::test {
namespace {

// Turns a screen into plain data that a test can compare: vectors of cells, sets of (row, column)
// positions and strings of colour letters. To find what a redraw wrote, a test marks the screen,
// redraws, then collects the cells where the mark is gone. A comparison of two snapshots misses a
// cell that is rewritten with its old content. Rows and columns count from 1 throughout.
constexpr std::uint8_t kMarkCharacter = 0xB0;  // ░ in blinking blue on magenta: drawn by nothing
constexpr int kMarkForeground = 1 + 16;
constexpr int kMarkBackground = 5;

// Marking and probing both ask this, so the two unmarked corner cells are never reported as
// written.
bool CanMark(int row, int column) {
    return !(row >= 24 && column == kScreenColumns);
}

bool IsMark(const Cell& cell) {
    // The colour is set as 17, which the cell holds as foreground 1 with blink on.
    return cell == Cell{kMarkCharacter, kMarkForeground - 16, kMarkBackground, true};
}

}  // namespace

std::string CaseName(const std::string& description) {
    std::string name = description;
    for (char& ch : name) {
        // The cast is needed because isalnum is undefined for a negative char, such as a byte of a
        // UTF-8 letter.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

std::vector<Cell> Snapshot(const Screen& screen) {
    std::vector<Cell> cells;
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column)
            cells.push_back(screen.At(row, column));
    }
    return cells;
}

CellSet ChangedCells(const std::vector<Cell>& before, const std::vector<Cell>& after) {
    CellSet changed;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (!(before[i] == after[i])) {
            // Index 81 is row 81 / 80 + 1 = 2, column 81 % 80 + 1 = 2.
            changed.emplace(static_cast<int>(i) / kScreenColumns + 1,
                            static_cast<int>(i) % kScreenColumns + 1);
        }
    }
    return changed;
}

void MarkAllCells(Screen& screen) {
    // Marking moves the cursor and changes the colours, so both are saved here and put back last.
    const int row = screen.CursorRow();
    const int column = screen.CursorColumn();
    const int foreground = screen.Foreground();
    const int background = screen.Background();
    screen.SetColour(kMarkForeground, kMarkBackground);
    for (int r = 1; r <= kScreenRows; ++r) {
        for (int c = 1; c <= kScreenColumns; ++c) {
            if (!CanMark(r, c)) continue;
            screen.Locate(r, c);
            screen.PrintGlyphs(Text(1, static_cast<char>(kMarkCharacter)));
        }
    }
    screen.Locate(row, column);
    screen.SetColour(foreground, background);
}

CellSet WrittenCells(const Screen& screen) {
    CellSet written;
    for (int r = 1; r <= kScreenRows; ++r) {
        for (int c = 1; c <= kScreenColumns; ++c) {
            if (CanMark(r, c) && !IsMark(screen.At(r, c))) written.emplace(r, c);
        }
    }
    return written;
}

CellSet Block(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    CellSet cells;
    // Both ends are included; a last row or column before the first gives an empty set.
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) cells.emplace(r, c);
    }
    return cells;
}

CellSet Union(CellSet a, const CellSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

std::string ColourMap(const Screen& screen, int row, const Legend& legend) {
    std::string map;
    for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = screen.At(row, column);
        const auto found = legend.find(Attribute{cell.foreground, cell.background, cell.blink});
        // The letter for column c stands at index c - 1, since a missing colour still adds its
        // "?".
        map += found == legend.end() ? '?' : found->second;
    }
    return map;
}

void RunUntilKeysEnd(Program& program, EntryPoint start) {
    // A loop that returns, or throws anything else, fails the test but lets it run on.
    EXPECT_THROW(RunMainLoop(program, start), InputEnded);
}

}  // namespace quilm::test

// Whole-screen snapshots, colour maps, case names, and a probe that
// shows which cells a redraw wrote (not merely changed).
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/screen.h"
#include "shell/entry_point.h"
#include "support/printers.h"

namespace quilm {
struct Program;
}

namespace quilm::test {

// A case description as a test name: every character but letters and digits becomes "_".
std::string CaseName(const std::string& description);

// All 2000 cells, row by row.
std::vector<Cell> Snapshot(const Screen& screen);

using CellPosition = std::pair<int, int>;  // (row, column)
using CellSet = std::set<CellPosition>;

// The cells where two snapshots differ.
CellSet ChangedCells(const std::vector<Cell>& before, const std::vector<Cell>& after);

// Fills every cell with a mark the program never draws, keeping the cursor and colours as they
// were. Columns 80 of rows 24 and 25 are left alone: writing there would scroll the screen.
void MarkAllCells(Screen& screen);

// The cells that no longer hold the mark, i.e. the cells written since MarkAllCells.
CellSet WrittenCells(const Screen& screen);

// Every cell of rows first..last, columns firstColumn..lastColumn.
CellSet Block(int firstRow, int lastRow, int firstColumn, int lastColumn);
CellSet Union(CellSet a, const CellSet& b);

// Foreground, background and blink of a cell as one letter from `legend`; "?" when missing.
struct Attribute {
    int foreground;
    int background;
    bool blink = false;
    friend auto operator<=>(const Attribute&, const Attribute&) = default;
};
using Legend = std::map<Attribute, char>;
std::string ColourMap(const Screen& screen, int row, const Legend& legend);

// Runs the main loop from `start` until the scripted keys run out.
void RunUntilKeysEnd(Program& program, EntryPoint start);

}  // namespace quilm::test

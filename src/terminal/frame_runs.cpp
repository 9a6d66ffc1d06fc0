// Which cells of a frame change, the order in which the runs of them are written, and how each
// run is written: repeats and erases where the terminal has them, and cells moved along their
// row by inserting or deleting where that saves writing them.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "terminal/frame_encoder.h"

namespace quilm {
namespace {

// Beyond this many runs the order is the screen's own: weighing every pair would cost more
// time than the bytes it saves are worth.
constexpr int kMostOrdered = 12;
// Rows with fewer changed cells are not worth trying to move along.
constexpr int kWorthShifting = 6;
// Cells moved along a row by at most this many columns.
constexpr int kMostShift = 4;
// An erase to the end of the row pays from this many cells on.
constexpr int kLeastErased = 4;

}  // namespace

std::string FrameEncoder::DrawChanges(State& s) const {
    std::string bytes;
    if (terminal_.insertBlanks || terminal_.deleteCells) bytes += ShiftRows(s);
    std::vector<Run> runs = ChangedRuns(s);
    if (runs.size() <= kMostOrdered) return bytes + DrawCheapestFirst(s, std::move(runs));
    for (const Run& run : runs) bytes += DrawRun(s, run);
    return bytes;
}

std::vector<FrameEncoder::Run> FrameEncoder::ChangedRuns(const State& s) const {
    std::vector<Run> runs;
    for (int r = 0; r < kScreenRows; ++r) {
        // Writing the bottom-right cell would scroll such a terminal, so that cell is left alone.
        const int columns = terminal_.scrollsAtLastCell && r == kScreenRows - 1 ? kScreenColumns - 1
                                                                                : kScreenColumns;
        const auto& shown = s.shown[r];
        const auto& wanted = wanted_[r];
        if (shown == wanted) continue;
        for (int c = 0; c < columns; ++c) {
            if (shown[c] == wanted[c]) continue;
            if (!runs.empty() && runs.back().row == r && runs.back().to == c - 1)
                runs.back().to = c;
            else
                runs.push_back(Run{r, c, c});
        }
    }
    return runs;
}

// Each time the run that is cheapest to reach from where the last one left the cursor and the
// attributes, then that run drawn.
std::string FrameEncoder::DrawCheapestFirst(State& s, std::vector<Run> runs) const {
    std::string bytes;
    while (!runs.empty()) {
        std::size_t best = 0;
        std::size_t bestCost = SIZE_MAX;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Run& run = runs[i];
            const Look look = wanted_[run.row][run.from];
            std::size_t cost = MoveTo(s, run.row, run.from).size();
            if (!InForce(s, look)) {
                const Rendition& wanted = renditions_[wantedColours_[run.row][run.from]];
                cost += ChangeRendition(s.rendition, wanted, terminal_).size();
            }
            if (s.lineDrawing != (WantsLineDrawing(look) ? 1 : 0)) cost += 3;
            if (cost < bestCost) {
                bestCost = cost;
                best = i;
            }
        }
        const Run run = runs[best];
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(best));
        bytes += DrawRun(s, run);
    }
    return bytes;
}

std::string FrameEncoder::DrawRun(State& s, Run run) const {
    const auto& wanted = wanted_[run.row];
    const auto& shown = s.shown[run.row];
    // An erase to the end of the row may have drawn some of it already.
    while (run.from <= run.to && shown[run.from] == wanted[run.from]) ++run.from;
    while (run.to > run.from && shown[run.to] == wanted[run.to]) --run.to;
    if (run.from > run.to) return "";
    std::string bytes = MoveTo(s, run.row, run.from);
    s.row = run.row;
    s.column = run.from;
    for (int c = run.from; c <= run.to;) {
        const Look look = wanted[c];
        int same = 1;
        while (c + same <= run.to && wanted[c + same] == look) ++same;
        // Blanks to the end of the row, erased at once.
        const bool blanksToEnd =
            (look >> 8) == ' ' && !terminal_.eraseToRowEnd.empty() &&
            std::all_of(wanted.begin() + c, wanted.end(), [look](Look l) { return l == look; });
        if (blanksToEnd && kScreenColumns - c >= kLeastErased && ErasesTo(s, run.row, c)) {
            bytes += SetColoursOf(s, run.row, c) + terminal_.eraseToRowEnd;
            std::fill(s.shown[run.row].begin() + c, s.shown[run.row].end(), look);
            return bytes;
        }
        PutCell(s, run.row, c, bytes);
        if (same > 1) Repeated(s, run.row, c + 1, same - 1, bytes);
        c += same;
    }
    return bytes;
}

// `count` more of the cell just written, from `column` on: by a repeat where that is shorter.
void FrameEncoder::Repeated(State& s, int row, int column, int count, std::string& bytes) const {
    const Look look = s.shown[row][column - 1];
    std::string glyph;
    AppendGlyph(look, glyph);
    // Only a character of one byte is repeated: terminals that take the repeat from a program
    // that knows only such characters, and there are many, repeat nothing else. A repeat that
    // leaves the cursor on the last column makes some terminals (libvterm, and those built on
    // it) wrap before the next character, so such a run ends one short.
    const int last = column + count == kScreenColumns - 1 ? 1 : 0;
    if (terminal_.repeat && glyph.size() == 1 && count - last > 1) {
        const std::string repeat = terminal_.repeat(count - last);
        if (repeat.size() < static_cast<std::size_t>(count)) {
            const int repeated = count - last;
            std::fill(s.shown[row].begin() + column, s.shown[row].begin() + column + repeated,
                      look);
            s.column = column + repeated;
            if (s.column == kScreenColumns && !terminal_.waitsAtMargin) s.row = s.column = -1;
            bytes += repeat;
            if (last) PutCell(s, row, column + repeated, bytes);
            return;
        }
    }
    for (int i = 0; i < count; ++i) PutCell(s, row, column + i, bytes);
}

std::string FrameEncoder::ShiftRows(State& s) const {
    std::string bytes;
    for (int r = 0; r < kScreenRows; ++r) {
        // The bottom-right cell of such a terminal could not be mended after the move.
        if (terminal_.scrollsAtLastCell && r == kScreenRows - 1) continue;
        // Outside the scrolling region a terminal may ignore inserts and deletes, as libvterm
        // does.
        if (s.regionBottom >= 0 && (r < s.regionTop || r > s.regionBottom)) continue;
        if (s.shown[r] == wanted_[r]) continue;
        bytes += ShiftRow(s, r);
    }
    return bytes;
}

// Cells moved right by blanks put in, or left by cells taken out, where that leaves fewer
// cells to write; the cells moved in are not taken to be known.
std::string FrameEncoder::ShiftRow(State& s, int row) const {
    const auto& shown = s.shown[row];
    const auto& wanted = wanted_[row];
    int first = 0;
    while (first < kScreenColumns && shown[first] == wanted[first]) ++first;
    int last = kScreenColumns - 1;
    while (last > first && shown[last] == wanted[last]) --last;
    // Cells the terminal has not been shown cannot have moved.
    if (shown[first] == kUnknown || shown[last] == kUnknown) return "";
    int changed = 0;
    for (int c = first; c <= last; ++c) changed += shown[c] != wanted[c];
    if (changed < kWorthShifting) return "";
    // What the shift itself costs, in cells.
    int best = 0;
    int fewest = changed - kWorthShifting / 2;
    for (int by = -kMostShift; by <= kMostShift; ++by) {
        if (by == 0 || (by > 0 && !terminal_.insertBlanks) || (by < 0 && !terminal_.deleteCells))
            continue;
        // The first cell moved must land where it is wanted, or the move is not worth weighing.
        const int anchor = by > 0 ? first + by : first;
        if (anchor >= kScreenColumns || anchor - by >= kScreenColumns ||
            shown[anchor - by] != wanted[anchor])
            continue;
        int left = 0;
        for (int c = first; c < kScreenColumns && left < fewest; ++c) {
            const int from = c - by;
            const bool moved = from >= first && from < kScreenColumns;
            left += !moved || shown[from] != wanted[c];
        }
        if (left < fewest) {
            fewest = left;
            best = by;
        }
    }
    if (best == 0) return "";
    std::string bytes = MoveTo(s, row, first);
    bytes += best > 0 ? terminal_.insertBlanks(best) : terminal_.deleteCells(-best);
    s.row = row;
    s.column = first;
    auto moved = s.shown[row];
    for (int c = first; c < kScreenColumns; ++c) {
        const int from = c - best;
        moved[c] = from >= first && from < kScreenColumns ? shown[from] : kUnknown;
    }
    s.shown[row] = moved;
    return bytes;
}

}  // namespace quilm

// Which cells of a frame change, the order in which the runs of them are written, and how each
// run is written: repeats and erases where the terminal has them, and cells moved along their
// row by inserting or deleting where that saves writing them.
#include <algorithm>
#include <cstdint>
#include <cstring>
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
constexpr int kRightMargin = kScreenColumns;  // the cursor's column after the last one is written

}  // namespace

void FrameEncoder::DrawChanges(State& s, std::vector<Run>& runs, std::string& bytes,
                               std::optional<Place> then) {
    // Cells moved along a row leave other cells to write.
    if (ShiftRows(s, runs, bytes)) FindChangedRuns(s, runs);
    if (!then || !SplitWhereAttributesChange(runs, pieces_)) {
        DrawInTurn(s, runs, bytes);
        return;
    }
    // Cells of a run whose attributes differ from those around them may be cheaper drawn with
    // other cells of their own attributes: the ways are drawn in turn, and the shortest is kept,
    // with the move to where the cursor goes next.
    const std::size_t before = bytes.size();
    const auto withMove = [&](const State& state, std::size_t drawn) {
        return drawn + CheapestMove(state, then->row, then->column).size;
    };
    const auto keepShorter = [&](State& other, const std::string& drawn) {
        if (withMove(other, drawn.size()) >= withMove(s, bytes.size() - before)) return;
        bytes.resize(before);
        bytes += drawn;
        s = other;
    };
    otherState_ = s;
    otherDrawn_.clear();
    const bool standIns = DrawWithStandIns(otherState_, runs, otherDrawn_);
    const bool inPieces = pieces_.size() <= kMostOrdered;
    if (inPieces) {
        piecesState_ = s;
        piecesDrawn_.clear();
        DrawCheapestFirst(piecesState_, pieces_, piecesDrawn_);
    }
    DrawInTurn(s, runs, bytes);
    if (standIns) keepShorter(otherState_, otherDrawn_);
    if (inPieces) keepShorter(piecesState_, piecesDrawn_);
}

void FrameEncoder::DrawInTurn(State& s, std::vector<Run>& runs, std::string& bytes) {
    if (runs.size() <= kMostOrdered) {
        DrawCheapestFirst(s, runs, bytes);
        return;
    }
    for (const Run& run : runs) DrawRun(s, run, bytes);
}

// A piece of a run of at most this many cells may stand in the attributes next to it.
constexpr int kLongestStandIn = 2;

// A glyph of one byte, drawn once more at little cost. A blinking cell is left out: it marks
// where the cursor rests (the list's marker, a field's cursor), where the next frame most often
// writes in the attributes around it, and drawn last it would leave its own in force.
bool FrameEncoder::MayStandIn(Look look) const {
    return (look >> 8) != ' ' && glyphBytes_[look >> 8].size == 1 && !WantsLineDrawing(look) &&
           LineDrawingLetter(look) == 0 && !RenditionOf(look).blink;
}

// Short pieces of one-byte glyphs in attributes of their own between cells of others (a menu's
// highlighted letters) are drawn first in the attributes next to them, as part of their run,
// and then again on their own, all in one change of attributes. False where no piece is so.
bool FrameEncoder::DrawWithStandIns(State& s, const std::vector<Run>& runs, std::string& bytes) {
    standIns_.clear();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Run& piece = pieces_[i];
        if (piece.to - piece.from + 1 > kLongestStandIn) continue;
        // A longer piece next to it, whose attributes it can take.
        const auto adjacent = [&](std::size_t other) {
            if (other >= pieces_.size() || pieces_[other].row != piece.row) return false;
            const Run& next = pieces_[other];
            return (next.from == piece.to + 1 || next.to == piece.from - 1) &&
                   next.to - next.from > piece.to - piece.from;
        };
        const int next = adjacent(i + 1) ? piece.to + 1 : adjacent(i - 1) ? piece.from - 1 : -1;
        if (next < 0) continue;
        const auto& row = wanted_[piece.row];
        if (!std::all_of(row.begin() + piece.from, row.begin() + piece.to + 1,
                         [&](Look look) { return MayStandIn(look); }))
            continue;
        const std::uint8_t colours = wantedColours_[piece.row][next];
        for (int c = piece.from; c <= piece.to; ++c) {
            standIns_.push_back(
                {piece.row, c, wanted_[piece.row][c], wantedColours_[piece.row][c]});
            wanted_[piece.row][c] = (wanted_[piece.row][c] & ~Look{0xFF}) | colours;
            wantedColours_[piece.row][c] = colours;
        }
    }
    if (standIns_.empty()) return false;
    standInRuns_ = runs;
    DrawInTurn(s, standInRuns_, bytes);
    for (const StandIn& standIn : standIns_) {
        wanted_[standIn.row][standIn.column] = standIn.look;
        wantedColours_[standIn.row][standIn.column] = standIn.colours;
    }
    FindChangedRuns(s, standInRuns_);
    DrawInTurn(s, standInRuns_, bytes);
    return true;
}

bool FrameEncoder::SplitWhereAttributesChange(const std::vector<Run>& runs,
                                              std::vector<Run>& pieces) const {
    // Most frames change cells of one colour a run (a Down's markers and line number): those
    // are told at once, with no piece built.
    const auto changesAt = [&](const std::array<std::uint8_t, kScreenColumns>& colours, int c) {
        return colours[c] != colours[c - 1] &&
               !(renditions_[colours[c]] == renditions_[colours[c - 1]]);
    };
    const bool anyChange = std::any_of(runs.begin(), runs.end(), [&](const Run& run) {
        for (int c = run.from + 1; c <= run.to; ++c)
            if (changesAt(wantedColours_[run.row], c)) return true;
        return false;
    });
    pieces.clear();
    if (!anyChange) return false;
    for (const Run& run : runs) {
        const auto& colours = wantedColours_[run.row];
        int from = run.from;
        for (int c = run.from + 1; c <= run.to; ++c) {
            if (!changesAt(colours, c)) continue;
            pieces.push_back(Run{run.row, from, c - 1});
            from = c;
        }
        pieces.push_back(Run{run.row, from, run.to});
    }
    return pieces.size() > runs.size();
}

bool FrameEncoder::FindChangedRuns(const State& s, std::vector<Run>& runs, int most) const {
    constexpr int kBlock = 16;
    runs.clear();
    int cells = 0;
    for (int r = 0; r < kScreenRows; ++r) {
        if (!s.mayDiffer[r]) continue;
        // Writing the bottom-right cell would scroll such a terminal, so that cell is left alone.
        const int columns = terminal_.scrollsAtLastCell && r == RowsShown() - 1 ? kScreenColumns - 1
                                                                                : kScreenColumns;
        const Look* shown = s.shown[r].data();
        const Look* wanted = wanted_[r].data();
        // After a scroll most rows of the band are as wanted throughout.
        if (std::memcmp(shown, wanted, sizeof s.shown[r]) == 0) continue;
        // Whole blocks alike are passed over as memory: most rows change in a cell or two.
        for (int c = 0; c < columns;) {
            if (c % kBlock == 0 && c + kBlock <= columns &&
                std::memcmp(shown + c, wanted + c, kBlock * sizeof *shown) == 0) {
                c += kBlock;
            } else if (shown[c] == wanted[c]) {
                ++c;
            } else {
                const int from = c;
                while (c < columns && shown[c] != wanted[c]) ++c;
                runs.push_back(Run{r, from, c - 1});
                cells += c - from;
                if (cells > most) return false;
            }
        }
    }
    return true;
}

// Each time the run that is cheapest to reach from where the last one left the cursor and the
// attributes, then that run drawn, with the move it was weighed with.
void FrameEncoder::DrawCheapestFirst(State& s, std::vector<Run>& runs, std::string& bytes) {
    while (runs.size() > 1) {
        CursorMove move;
        const std::size_t best = CheapestRun(s, runs, move);
        const Run run = runs[best];
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(best));
        DrawRun(s, run, bytes, &move);
    }
    if (!runs.empty()) DrawRun(s, runs.front(), bytes);
    runs.clear();
}

std::size_t FrameEncoder::CheapestRun(const State& s, const std::vector<Run>& runs,
                                      CursorMove& bestMove) const {
    std::size_t best = 0;
    std::size_t bestCost = SIZE_MAX;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        const Look look = wanted_[run.row][run.from];
        const CursorMove move = CheapestMoveToWrite(s, run.row, run.from);
        std::size_t cost =
            move.size +
            AttributesCost(move.restores ? s.saved.rendition : s.rendition, run.row, run.from);
        if (!SetShows(s, look)) cost += 3;
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
            bestMove = move;
        }
    }
    return best;
}

void FrameEncoder::DrawRun(State& s, Run run, std::string& bytes, const CursorMove* move) const {
    const auto& wanted = wanted_[run.row];
    const auto& shown = s.shown[run.row];
    // An erase to the end of the row may have drawn some of it already.
    const int from = run.from;
    while (run.from <= run.to && shown[run.from] == wanted[run.from]) ++run.from;
    while (run.to > run.from && shown[run.to] == wanted[run.to]) --run.to;
    if (run.from > run.to) return;
    const CursorMove chosen =
        move && run.from == from ? *move : CheapestMoveToWrite(s, run.row, run.from);
    SendMove(s, chosen, run.row, run.from, bytes);
    bool save = SaveAtRun(s, chosen, run.row, run.from);
    // Box lines are drawn from the line-drawing set up to fromSetTo, and as their own glyphs up
    // to ownGlyphsTo, each way chosen for all of them at once.
    int fromSetTo = -1;
    int ownGlyphsTo = -1;
    for (int c = run.from; c <= run.to;) {
        const Look look = wanted[c];
        int same = 1;
        while (c + same <= run.to && wanted[c + same] == look) ++same;
        if (setOnOffer_ && c > fromSetTo && c > ownGlyphsTo && LineDrawingLetter(look) != 0) {
            const int end = BoxLinesEnd(run.row, c, run.to);
            (CheaperFromLineDrawing(s, run.row, c, end) ? fromSetTo : ownGlyphsTo) = end;
        }
        const bool fromSet = c <= fromSetTo;
        if ((look >> 8) == ' ' && ErasesToRowEnd(s, run.row, c)) {
            SetColoursOf(s, run.row, c, bytes);
            bytes += terminal_.eraseToRowEnd;
            std::fill(s.shown[run.row].begin() + c, s.shown[run.row].end(), look);
            return;
        }
        PutCell(s, run.row, c, bytes, fromSet, std::exchange(save, false));
        if (same > 1)
            Repeated(s, run.row, c + 1, same - 1, bytes, fromSet);
        else
            same = PutAlike(s, run.row, c + 1, run.to, bytes) - c;
        c += same;
    }
}

// The cells from `column` on that PutCell would write with nothing but their glyphs, as the cell
// just written left the attributes and the set as they want them: each looks unlike its
// neighbours (no repeat), is no blank that an erase might write, and is no box line the set
// might be chosen for. Their glyphs go in one append; returns the column after the last.
int FrameEncoder::PutAlike(State& s, int row, int column, int to, std::string& bytes) const {
    const auto& wanted = wanted_[row];
    auto& shown = s.shown[row];
    // Whether the attributes in force show a look depends on its colours and on whether it is
    // a blank alone: known for those of the cell just written, and asked once for one other
    // (the blanks between words).
    const auto colours = [](Look look) { return (look & 0xFF) | ((look >> 8) == ' ') << 8; };
    const Look inForce = colours(wanted[column - 1]);
    Look alsoInForce = kUnknown;
    std::array<char, 4 * kScreenColumns> glyphs;
    std::size_t size = 0;
    int c = column;
    for (; c <= to; ++c) {
        const Look look = wanted[c];
        if (c < to && wanted[c + 1] == look) break;
        if (colours(look) != inForce && colours(look) != alsoInForce) {
            if (alsoInForce != kUnknown || !InForce(s, look)) break;
            alsoInForce = colours(look);
        }
        if ((look >> 8) == ' ' && c == to) break;
        if (setOnOffer_ && LineDrawingLetter(look) != 0) break;
        if ((WantsLineDrawing(look) ? 1 : 0) != s.lineDrawing) break;
        const GlyphBytes& glyph = glyphBytes_[look >> 8];
        std::memcpy(glyphs.data() + size, glyph.bytes.data(), glyph.bytes.size());
        size += glyph.size;
        shown[c] = look;
    }
    if (c == column) return c;
    bytes.append(glyphs.data(), size);
    s.row = row;
    s.column = c;
    if (s.column == kRightMargin && !terminal_.waitsAtMargin) s.row = s.column = -1;
    return c;
}

// Blanks to the end of the row, erased at once.
bool FrameEncoder::ErasesToRowEnd(const State& s, int row, int column) const {
    const auto& wanted = wanted_[row];
    const Look look = wanted[column];
    return (look >> 8) == ' ' && !terminal_.eraseToRowEnd.empty() &&
           kScreenColumns - column >= kLeastErased &&
           std::all_of(wanted.begin() + column, wanted.end(),
                       [look](Look l) { return l == look; }) &&
           ErasesTo(s, row, column);
}

int FrameEncoder::BoxLinesEnd(int row, int from, int to) const {
    const auto& wanted = wanted_[row];
    const Look colours = wanted[from] & 0xFF;
    int end = from;
    while (end < to && LineDrawingLetter(wanted[end + 1]) != 0 &&
           (wanted[end + 1] & 0xFF) == colours)
        ++end;
    return end;
}

// The terminal repeats no glyph of several bytes, but a letter of the set it does: the set pays
// where its letters and their repeats save more than going into the set and out again.
bool FrameEncoder::CheaperFromLineDrawing(const State& s, int row, int from, int end) const {
    const std::size_t into = terminal_.lineDrawingOn.size();
    const std::size_t outOf = terminal_.lineDrawingOff.size();
    std::size_t ownGlyphs = s.lineDrawing == 0 ? 0 : outOf;
    std::size_t fromSet = (s.lineDrawing == 1 ? 0 : into) + outOf;
    const auto& wanted = wanted_[row];
    for (int c = from; c <= end;) {
        int same = 1;
        while (c + same <= end && wanted[c + same] == wanted[c]) ++same;
        ownGlyphs += RunSize(c + 1, same - 1, glyphBytes_[wanted[c] >> 8].size);
        fromSet += RunSize(c + 1, same - 1, 1);
        c += same;
    }
    return fromSet < ownGlyphs;
}

std::size_t FrameEncoder::RunSize(int column, int count, std::size_t glyphSize) const {
    const int repeated = CellsRepeated(column, count, glyphSize);
    const std::size_t repeat = repeated > 0 ? moves_.Get(MoveTable::Repeat, repeated).size() : 0;
    return glyphSize * static_cast<std::size_t>(1 + count - repeated) + repeat;
}

// Only a character of one byte is repeated where the terminal is not known to repeat any
// glyph: terminals that take the repeat from a program that knows only such characters, and
// there are many, repeat nothing else. A repeat that leaves the cursor on the last column makes
// some terminals (libvterm, and those built on it) wrap before the next character, so such a
// run ends one short.
int FrameEncoder::CellsRepeated(int column, int count, std::size_t glyphSize) const {
    const int last = column + count == kScreenColumns - 1 ? 1 : 0;
    if (!moves_.Has(MoveTable::Repeat) || (glyphSize != 1 && !terminal_.repeatsAnyGlyph) ||
        count - last <= 1)
        return 0;
    // Weighed in bytes: three cells of a glyph of three bytes are worth a repeat.
    const std::string_view repeat = moves_.Get(MoveTable::Repeat, count - last);
    return repeat.size() < glyphSize * static_cast<std::size_t>(count) ? count - last : 0;
}

// `count` more of the cell just written, from `column` on: by a repeat where that is shorter.
void FrameEncoder::Repeated(State& s, int row, int column, int count, std::string& bytes,
                            bool fromSet) const {
    const Look look = s.shown[row][column - 1];
    const std::size_t glyphSize = fromSet ? 1 : glyphBytes_[look >> 8].size;
    const int repeated = CellsRepeated(column, count, glyphSize);
    if (repeated > 0) {
        std::fill(s.shown[row].begin() + column, s.shown[row].begin() + column + repeated, look);
        s.column = column + repeated;
        if (s.column == kScreenColumns && !terminal_.waitsAtMargin) s.row = s.column = -1;
        bytes += moves_.Get(MoveTable::Repeat, repeated);
        if (repeated < count) PutCell(s, row, column + repeated, bytes, fromSet);
        return;
    }
    for (int i = 0; i < count; ++i) PutCell(s, row, column + i, bytes, fromSet);
}

bool FrameEncoder::ShiftRows(State& s, const std::vector<Run>& runs, std::string& bytes) const {
    // Moving a part of a row takes both. In a wider terminal they would move the cells right
    // of the screen too, and push the screen's last column out past it.
    if (!terminal_.insertBlanks || !terminal_.deleteCells || terminalColumns_ != kScreenColumns)
        return false;
    // Most changed rows change in a cell or two: not worth weighing moves for.
    std::array<int, kScreenRows> changed{};
    for (const Run& run : runs) changed[run.row] += run.to - run.from + 1;
    bool shifted = false;
    for (int r = 0; r < kScreenRows; ++r) {
        // The bottom-right cell of such a terminal could not be mended after the move.
        if (terminal_.scrollsAtLastCell && r == RowsShown() - 1) continue;
        // Outside the scrolling region a terminal may ignore inserts and deletes, as libvterm
        // does.
        if (s.regionBottom >= 0 && (r < s.regionTop || r > s.regionBottom)) continue;
        if (changed[r] >= kWorthShifting && ShiftRow(s, r, bytes)) shifted = true;
    }
    return shifted;
}

// Cells moved right by blanks put in, or left by cells taken out, where that leaves fewer
// cells to write; the cells moved in are not taken to be known. Where only a part of the row
// moved (typing in a field inside a box), as many cells are taken out or put in at the end of
// that part, so the rest of the row stays where it is. False where nothing moved.
bool FrameEncoder::ShiftRow(State& s, int row, std::string& bytes) const {
    const auto& shown = s.shown[row];
    const auto& wanted = wanted_[row];
    int first = 0;
    while (first < kScreenColumns && shown[first] == wanted[first]) ++first;
    int last = kScreenColumns - 1;
    while (last > first && shown[last] == wanted[last]) --last;
    // Cells the terminal has not been shown cannot have moved, and a row of one look (cleared,
    // say) shows the same however its cells move.
    if (shown[first] == kUnknown || shown[last] == kUnknown) return false;
    if (std::all_of(shown.begin(), shown.end(), [&](Look look) { return look == shown[0]; }))
        return false;
    int changed = 0;
    for (int c = first; c <= last; ++c) changed += shown[c] != wanted[c];
    if (changed < kWorthShifting) return false;
    std::array<int, kScreenColumns + 1> stillAfter{};
    for (int c = kScreenColumns - 1; c >= first; --c)
        stillAfter[c] = stillAfter[c + 1] + (shown[c] != wanted[c]);
    // `fewest` starts at what the move itself costs, in cells.
    int best = 0;
    int bestEnd = kScreenColumns - 1;
    int fewest = changed - kWorthShifting / 2;
    for (int by = -kMostShift; by <= kMostShift; ++by) {
        if (by == 0) continue;
        // The first cell moved, or the one after it (the first may be the field's cursor), must
        // land where it is wanted, or the move is not worth weighing.
        const int anchor = by > 0 ? first + by : first;
        const auto lands = [&](int at) {
            return at < kScreenColumns && at - by >= first && at - by < kScreenColumns &&
                   shown[at - by] == wanted[at];
        };
        if (!lands(anchor) && !lands(anchor + 1)) continue;
        // Left to write if the part first..end moves: the cells moved in (new blanks, not
        // known), the moved cells that are not as wanted, and the cells after the part.
        const int count = by > 0 ? by : -by;
        // movedDifferent[c]: of the columns first..c-1, those a moved cell would not match.
        std::array<int, kScreenColumns + 1> movedDifferent{};
        for (int c = first; c < kScreenColumns; ++c) {
            const int from = c - by;
            const bool different =
                from < first || from >= kScreenColumns || shown[from] != wanted[c];
            movedDifferent[c + 1] = movedDifferent[c] + different;
        }
        for (int end = first + count; end < kScreenColumns; ++end) {
            // Inserting, the moved cells are first+count..end; deleting, first..end-count.
            const int movedFrom = by > 0 ? first + count : first;
            const int movedTo = by > 0 ? end : end - count;
            const int partCost = end == kScreenColumns - 1 ? 0 : kWorthShifting / 2;
            const int left = count + movedDifferent[movedTo + 1] - movedDifferent[movedFrom] +
                             stillAfter[end + 1] + partCost;
            if (left < fewest) {
                fewest = left;
                best = by;
                bestEnd = end;
            }
        }
    }
    if (best == 0) return false;
    MoveAlong(s, row, first, bestEnd, best, bytes);
    return true;
}

// Cells first..end of `row` moved by `by` columns, the cells after end staying where they are.
void FrameEncoder::MoveAlong(State& s, int row, int first, int end, int by,
                             std::string& bytes) const {
    const int count = by > 0 ? by : -by;
    const auto take = [&](int column) {
        MoveCursor(s, row, column, bytes);
        bytes += terminal_.deleteCells(count);
    };
    const auto put = [&](int column) {
        MoveCursor(s, row, column, bytes);
        bytes += terminal_.insertBlanks(count);
    };
    const bool part = end < kScreenColumns - 1;
    if (by > 0) {
        if (part) take(end - count + 1);  // the cells pushed out of the part
        put(first);
    } else {
        take(first);
        if (part) put(end - count + 1);  // room for the cells pulled in
    }
    auto& shown = s.shown[row];
    const auto was = shown;
    for (int c = first; c <= end; ++c) {
        const int from = c - by;
        shown[c] = from >= first && from <= end ? was[from] : kUnknown;
    }
}

}  // namespace quilm

// The cheapest way the cursor gets from where it is to the next cell to write: a full move, or
// a step up or down followed by a step along the row, or the cells on the way sent again. The
// ways are weighed by their lengths, and only the one chosen is written.
#include <cstdlib>

#include "terminal/frame_encoder.h"

namespace quilm {
namespace {

constexpr int kRightMargin = kScreenColumns;
constexpr int kMostSteps = 4;                 // longer runs of one-step moves never pay
constexpr int kMostResent = 6;                // no move costs more than this many cells
constexpr std::size_t kShortestFullMove = 3;  // ESC [ H
constexpr std::size_t kShortestCount = 3;     // ESC [ C, a move by a count or to a place
constexpr int kMostBesideSaved = 2;           // columns from the saved cursor

}  // namespace

CursorMove FrameEncoder::CheapestMove(const State& s, int row, int column) const {
    CursorMove best;
    if (s.row == row && s.column == column) return best;
    const auto fullMove = [&] {
        const std::string_view to = moves_.ToPlace(row, column);
        CursorMove move = CursorMove().Then(MovePart{.bytes = to, .times = 1, .size = to.size()});
        move.full = true;
        return move;
    };
    if (s.row < 0 || s.column < 0) return fullMove();
    bool found = false;
    const auto takeShorter = [&](const CursorMove& other) {
        if (!found || other.size < best.size) best = other;
        found = true;
    };
    const std::optional<MovePart> vertical = Vertical(s, row);
    if (vertical) {
        // Up and down keep the column.
        if (s.column < kRightMargin) {
            const std::optional<MovePart> along = Along(s, row, s.column, column, s.rendition);
            if (along) takeShorter(CursorMove().Then(*vertical).Then(*along));
        }
        if (!terminal_.toLineStart.empty()) {
            const std::optional<MovePart> along = Along(s, row, 0, column, s.rendition);
            const std::string_view start = terminal_.toLineStart;
            if (along)
                takeShorter(CursorMove()
                                .Then(MovePart{.bytes = start, .times = 1, .size = start.size()})
                                .Then(*vertical)
                                .Then(*along));
        }
    }
    // No full move is shorter than kShortestFullMove bytes, so a step that short wins at once.
    if (found && best.size <= kShortestFullMove) return best;
    takeShorter(fullMove());
    return best;
}

// The saved cursor brings the attributes saved with it, which may be dearer or cheaper than
// those in force. It is put back only where the line-drawing set is as it was saved: not every
// terminal puts the set back with it.
CursorMove FrameEncoder::CheapestMoveToWrite(const State& s, int row, int column) const {
    CursorMove best = CheapestMove(s, row, column);
    const State::Saved& saved = s.saved;
    // Only a cell or two beside it (a digit a number has grown): from farther, putting the
    // saved cursor back would draw the runs in another order, seldom a shorter one.
    if (saved.row != row || std::abs(column - saved.column) > kMostBesideSaved ||
        s.lineDrawing < 0 || saved.lineDrawing != s.lineDrawing)
        return best;
    const std::optional<MovePart> along = Along(s, row, saved.column, column, saved.rendition);
    if (!along) return best;
    const std::size_t back = terminal_.restoreCursor.size() + along->size;
    if (back + AttributesCost(saved.rendition, row, column) <
        best.size + AttributesCost(s.rendition, row, column)) {
        best = CursorMove().Then(*along);
        best.size = back;
        best.restores = true;
    }
    return best;
}

bool FrameEncoder::SaveAtRun(State& s, const CursorMove& move, int row, int column) const {
    const bool here = s.saved.row == row && s.saved.column == column;
    // Put back and then moved along to get here: the saved cursor is better here.
    const bool besideSaved = move.restores && !here;
    if ((!move.full && !besideSaved) || terminal_.saveCursor.empty()) return false;
    const int cell = row * kScreenColumns + column;
    const bool twice = s.fullMovesBefore.Has(cell);
    s.fullMoves.Add(cell);
    if (!twice || s.savedThisFrame) return false;
    if (!here && !besideSaved && (s.saved.used || s.saved.usedBefore)) return false;
    // Saved here already, with the attributes this cell wants.
    return !(here && s.saved.rendition == renditions_[wantedColours_[row][column]]);
}

void FrameEncoder::MoveCursor(State& s, int row, int column, std::string& bytes) const {
    SendMove(s, CheapestMove(s, row, column), row, column, bytes);
}

void FrameEncoder::SendMove(State& s, const CursorMove& move, int row, int column,
                            std::string& bytes) const {
    if (move.restores) {
        bytes += terminal_.restoreCursor;
        s.rendition = s.saved.rendition;
        s.saved.used = true;
    }
    for (int i = 0; i < move.count; ++i) {
        const MovePart& part = move.parts[i];
        for (int c = part.resendFrom; c < part.resendTo; ++c) {
            const Look look = wanted_[part.row][c];
            if (s.lineDrawing == 1 && LineDrawingLetter(look) != 0)
                bytes += LineDrawingLetter(look);
            else
                AppendGlyph(look, bytes);
        }
        for (int n = 0; n < part.times; ++n) bytes += part.bytes;
    }
    s.row = row;
    s.column = column;
}

namespace {

// `step` sent `times` times.
MovePart Steps(std::string_view step, int times) {
    return {.bytes = step, .times = times, .size = step.size() * static_cast<std::size_t>(times)};
}

void TakeShorter(std::optional<MovePart>& best, const MoveTable& moves, MoveTable::Kind kind,
                 int n) {
    if (!moves.Has(kind)) return;
    const std::string_view bytes = moves.Get(kind, n);
    if (!best || bytes.size() < best->size) best = Steps(bytes, 1);
}

}  // namespace

// From the cursor's row to `row` in the same column, if it can go there without leaving the
// scrolling region, where a step at the edge would move the region's rows or stop.
std::optional<MovePart> FrameEncoder::Vertical(const State& s, int row) const {
    const int rows = row - s.row;
    if (rows == 0) return MovePart{};
    const int top = s.regionTop;
    const int bottom = s.regionBottom < 0 ? terminalRows_ - 1 : s.regionBottom;
    std::optional<MovePart> best;
    if (rows > 0) {
        if (s.row <= bottom && row > bottom) return std::nullopt;
        if (!terminal_.down.empty() && rows <= kMostSteps) best = Steps(terminal_.down, rows);
        if (best && best->size < kShortestCount) return best;
        TakeShorter(best, moves_, MoveTable::DownBy, rows);
    } else {
        if (s.row >= top && row < top) return std::nullopt;
        // Inside the region a reverse index stops short of its top, so it moves alone.
        const std::string& up =
            !terminal_.scrollDown.empty() &&
                    (terminal_.up.empty() || terminal_.scrollDown.size() < terminal_.up.size())
                ? terminal_.scrollDown
                : terminal_.up;
        if (!up.empty() && -rows <= kMostSteps) best = Steps(up, -rows);
        if (best && best->size < kShortestCount) return best;
        TakeShorter(best, moves_, MoveTable::UpBy, -rows);
    }
    TakeShorter(best, moves_, MoveTable::RowTo, row);
    return best;
}

// From column `from` to `to` on `row`.
std::optional<MovePart> FrameEncoder::Along(const State& s, int row, int from, int to,
                                            const std::optional<Rendition>& rendition) const {
    if (from == to) return MovePart{};
    // The steps and the cells sent again first: where they are short, no count can beat them.
    std::optional<MovePart> best;
    if (to < from && !terminal_.left.empty() && from - to <= kMostSteps)
        best = Steps(terminal_.left, from - to);
    if (to > from) best = Resend(s, row, from, to, rendition);
    if (best && best->size < kShortestCount) return best;
    TakeShorter(best, moves_, MoveTable::ColumnTo, to);
    if (to < from)
        TakeShorter(best, moves_, MoveTable::LeftBy, from - to);
    else
        TakeShorter(best, moves_, MoveTable::Right, to - from);
    return best;
}

// The cells on the way written again as they are, where that is shorter than a move.
std::optional<MovePart> FrameEncoder::Resend(const State& s, int row, int from, int to,
                                             const std::optional<Rendition>& rendition) const {
    if (to - from > kMostResent || !rendition) return std::nullopt;
    std::size_t size = 0;
    for (int c = from; c < to; ++c) {
        const Look look = wanted_[row][c];
        if (s.shown[row][c] != look) return std::nullopt;
        if (!Shows(rendition, look) || !SetShows(s, look)) return std::nullopt;
        size +=
            s.lineDrawing == 1 && LineDrawingLetter(look) != 0 ? 1 : glyphBytes_[look >> 8].size;
    }
    return MovePart{.bytes = {}, .row = row, .resendFrom = from, .resendTo = to, .size = size};
}

}  // namespace quilm

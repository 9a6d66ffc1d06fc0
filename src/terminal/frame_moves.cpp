// The cheapest way the cursor gets from where it is to the next cell to write: a full move, or
// a step up or down followed by a step along the row, or the cells on the way sent again.
#include "terminal/frame_encoder.h"

namespace quilm {
namespace {

constexpr int kRightMargin = kScreenColumns;
constexpr int kMostSteps = 4;                 // longer runs of one-step moves never pay
constexpr int kMostResent = 6;                // no move costs more than this many cells
constexpr std::size_t kShortestFullMove = 3;  // ESC [ H
constexpr std::size_t kShortestCount = 3;     // ESC [ C, a move by a count or to a place

std::string Repeat(const std::string& step, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += step;
    return bytes;
}

void TakeShorter(std::optional<std::string>& best, std::optional<std::string> other) {
    if (other && (!best || other->size() < best->size())) best = std::move(other);
}

void TakeShorter(std::optional<std::string>& best, const TerminalCapabilities::Number& way, int n) {
    if (way) TakeShorter(best, way(n));
}

}  // namespace

std::string FrameEncoder::MoveTo(const State& s, int row, int column) const {
    if (s.row == row && s.column == column) return "";
    if (s.row < 0 || s.column < 0) return terminal_.moveTo(row, column);
    std::optional<std::string> best;
    const std::optional<std::string> vertical = Vertical(s, row);
    if (vertical) {
        // Up and down keep the column.
        if (s.column < kRightMargin) {
            const std::optional<std::string> along = Along(s, row, s.column, column);
            if (along) TakeShorter(best, *vertical + *along);
        }
        if (!terminal_.toLineStart.empty()) {
            const std::optional<std::string> along = Along(s, row, 0, column);
            if (along) TakeShorter(best, terminal_.toLineStart + *vertical + *along);
        }
    }
    // No full move is shorter than kShortestFullMove bytes, so a step that short wins at once.
    if (best && best->size() <= kShortestFullMove) return *best;
    TakeShorter(best, terminal_.moveTo(row, column));
    return *best;
}

// From the cursor's row to `row` in the same column, if it can go there without leaving the
// scrolling region, where a step at the edge would move the region's rows or stop.
std::optional<std::string> FrameEncoder::Vertical(const State& s, int row) const {
    const int rows = row - s.row;
    if (rows == 0) return "";
    const int top = s.regionTop;
    const int bottom = s.regionBottom < 0 ? terminalRows_ - 1 : s.regionBottom;
    std::optional<std::string> best;
    if (rows > 0) {
        if (s.row <= bottom && row > bottom) return std::nullopt;
        if (!terminal_.down.empty() && rows <= kMostSteps) best = Repeat(terminal_.down, rows);
        if (best && best->size() < kShortestCount) return best;
        TakeShorter(best, terminal_.downBy, rows);
    } else {
        if (s.row >= top && row < top) return std::nullopt;
        // Inside the region a reverse index stops short of its top, so it moves alone.
        const std::string& up =
            !terminal_.scrollDown.empty() &&
                    (terminal_.up.empty() || terminal_.scrollDown.size() < terminal_.up.size())
                ? terminal_.scrollDown
                : terminal_.up;
        if (!up.empty() && -rows <= kMostSteps) best = Repeat(up, -rows);
        if (best && best->size() < kShortestCount) return best;
        TakeShorter(best, terminal_.upBy, -rows);
    }
    TakeShorter(best, terminal_.rowTo, row);
    return best;
}

// From column `from` to `to` on `row`.
std::optional<std::string> FrameEncoder::Along(const State& s, int row, int from, int to) const {
    if (from == to) return "";
    // The steps and the cells sent again first: where they are short, no count can beat them.
    std::optional<std::string> best;
    if (to < from && !terminal_.left.empty() && from - to <= kMostSteps)
        best = Repeat(terminal_.left, from - to);
    if (to > from) best = Resend(s, row, from, to);
    if (best && best->size() < kShortestCount) return best;
    TakeShorter(best, terminal_.columnTo, to);
    if (to < from)
        TakeShorter(best, terminal_.leftBy, from - to);
    else
        TakeShorter(best, terminal_.right, to - from);
    return best;
}

// The cells on the way written again as they are, where that is shorter than a move.
std::optional<std::string> FrameEncoder::Resend(const State& s, int row, int from, int to) const {
    if (to - from > kMostResent || !s.rendition) return std::nullopt;
    std::string bytes;
    for (int c = from; c < to; ++c) {
        const Look look = wanted_[row][c];
        if (s.shown[row][c] != look) return std::nullopt;
        if (!InForce(s, look)) return std::nullopt;
        if (s.lineDrawing != (WantsLineDrawing(look) ? 1 : 0)) return std::nullopt;
        AppendGlyph(look, bytes);
    }
    return bytes;
}

}  // namespace quilm

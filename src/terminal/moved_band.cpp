// Finding a band of rows that moved up or down as a whole, as the list window does when it
// scrolls, so the terminal can move it instead of being sent every cell of it again.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "terminal/frame_encoder.h"

namespace quilm {
namespace {

// Setting and resetting the region and placing the cursor, in cells' worth of bytes.
constexpr int kMoveCost = 30;

// A row counts as moved with at most this many cells changed besides.
constexpr int kSmallChange = kScreenColumns / 8;

using LookRows = FrameEncoder::LookRows;

// Every cell looked at, with no branch, so that several are looked at a time.
bool RowKnown(const LookRows& shown, int row) {
    int unknown = 0;
    for (const FrameEncoder::Look look : shown[row]) unknown |= look == FrameEncoder::kUnknown;
    return unknown == 0;
}

// How many cells of `wanted` differ from `shown`, all counted in one loop the compiler can do
// several cells at a time: a changed row of the list differs nearly throughout.
int CellsThatDiffer(const std::array<FrameEncoder::Look, kScreenColumns>& shown,
                    const std::array<FrameEncoder::Look, kScreenColumns>& wanted) {
    int different = 0;
    for (int c = 0; c < kScreenColumns; ++c) different += shown[c] != wanted[c];
    return different;
}

// How many cells of the wanted `row` differ from what the terminal shows on `shownRow`,
// counted up to `most` + 1, of a row that did not move whole.
int DifferentCells(const LookRows& shown, int shownRow, const LookRows& wanted, int row, int most) {
    constexpr int kBlock = 16;
    int different = 0;
    for (int from = 0; from < kScreenColumns && different <= most; from += kBlock) {
        const FrameEncoder::Look* a = &shown[shownRow][from];
        const FrameEncoder::Look* b = &wanted[row][from];
        if (std::memcmp(a, b, kBlock * sizeof *a) == 0) continue;
        for (int c = 0; c < kBlock; ++c) different += a[c] != b[c];
    }
    return different;
}

// The first cells of a row in one number: rows whose numbers differ are not the same, and rows
// that differ mostly differ there (a list line's number), so most pairs of rows are told apart
// without comparing them.
std::uint64_t FirstCellsOf(const std::array<FrameEncoder::Look, kScreenColumns>& row) {
    std::uint64_t number = 0;
    for (int c = 0; c < 8; ++c) number = number * 0x100000001B3 ^ row[c];
    return number;
}

// Rows whose first cells give a number that falls in the same one of 64 buckets, as a set of
// row bits: a changed row is compared only with the shown rows in its bucket.
constexpr int kBuckets = 64;

int BucketOf(std::uint64_t firstCells) {
    return static_cast<int>((firstCells * 0x9E3779B97F4A7C15) >> 58);
}

// For each shift (from -24 to 24, at index shift + 24), the changed rows that now show what the
// row that many rows below them showed, as a set of row bits: only the shifts some row moved by
// are looked at cell by cell, and not the rows that moved whole. On most frames there is none,
// and then there is no band to look for.
std::array<std::uint32_t, 2 * kScreenRows - 1> RowsMovedWholeBy(
    const LookRows& shown, const LookRows& wanted, const std::array<int, kScreenRows>& changed) {
    std::array<std::uint64_t, kScreenRows> shownFirst{};
    std::array<std::uint32_t, kBuckets> rowsInBucket{};
    for (int r = 0; r < kScreenRows; ++r) {
        shownFirst[r] = FirstCellsOf(shown[r]);
        rowsInBucket[BucketOf(shownFirst[r])] |= std::uint32_t{1} << r;
    }
    std::array<std::uint32_t, 2 * kScreenRows - 1> moved{};
    for (int r = 0; r < kScreenRows; ++r) {
        if (changed[r] == 0) continue;
        const std::uint64_t first = FirstCellsOf(wanted[r]);
        std::uint32_t rows = rowsInBucket[BucketOf(first)] & ~(std::uint32_t{1} << r);
        for (; rows != 0; rows &= rows - 1) {
            const int from = std::countr_zero(rows);
            if (first == shownFirst[from] && wanted[r] == shown[from])
                moved[from - r + kScreenRows - 1] |= std::uint32_t{1} << r;
        }
    }
    return moved;
}

}  // namespace

// A band saves at most the cells that changed, less half a row for each row moved in and the
// move itself. One cell less, as the bottom-right cell of some terminals is never drawn.
int MostChangedCellsNoBandSaves() {
    return kScreenColumns / 2 + kMoveCost - 1;
}

std::optional<FrameEncoder::Band> FindMovedBand(const LookRows& shown, const LookRows& wanted,
                                                const std::array<bool, kScreenRows>& mayDiffer) {
    std::array<int, kScreenRows> changed{};
    for (int r = 0; r < kScreenRows; ++r)
        if (mayDiffer[r]) changed[r] = CellsThatDiffer(shown[r], wanted[r]);
    const std::array<std::uint32_t, 2 * kScreenRows - 1> movedWhole =
        RowsMovedWholeBy(shown, wanted, changed);
    if (std::all_of(movedWhole.begin(), movedWhole.end(),
                    [](std::uint32_t rows) { return rows == 0; }))
        return std::nullopt;
    std::optional<FrameEncoder::Band> best;
    int bestGain = 0;
    for (int shift = -(kScreenRows - 1); shift < kScreenRows; ++shift) {
        const std::uint32_t rowsMovedWhole = movedWhole[shift + kScreenRows - 1];
        if (rowsMovedWhole == 0) continue;
        const int rowsIn = shift > 0 ? shift : -shift;
        // Runs of rows whose new content is nearer what the terminal shows `shift` rows away
        // than what it shows on the row itself.
        int runStart = -1;
        int gain = 0;
        for (int r = 0; r <= kScreenRows; ++r) {
            const int from = r + shift;
            // A row that moved may also have changed a little (the cursor marker leaving it).
            // A row that did not change cannot gain, so its neighbour is not looked at.
            const int left = r >= kScreenRows || changed[r] == 0 || from < 0 || from >= kScreenRows
                                 ? kScreenColumns + 1
                             : (rowsMovedWhole >> r & 1) != 0
                                 ? 0
                                 : DifferentCells(shown, from, wanted, r, kSmallChange);
            // A cell not known differs from every wanted one, so a row that shows all of the
            // wanted one is known.
            if (left <= kSmallChange && left < changed[r] && (left == 0 || RowKnown(shown, from))) {
                if (runStart < 0) {
                    runStart = r;
                    gain = 0;
                }
                gain += changed[r] - left;
                continue;
            }
            if (runStart < 0) continue;
            // The rows moved in are drawn whole, but some of them would have been drawn anyway.
            const int net = gain - rowsIn * kScreenColumns / 2 - kMoveCost;
            if (net > bestGain) {
                bestGain = net;
                const int runEnd = r - 1;
                best = shift > 0
                           ? FrameEncoder::Band{runStart, runEnd + shift, shift, rowsMovedWhole}
                           : FrameEncoder::Band{runStart + shift, runEnd, shift, rowsMovedWhole};
            }
            runStart = -1;
        }
    }
    return best;
}

// The band scrolled, and the cursor parked where the screen has it; or nothing scrolled at all,
// where that may be shorter.
void FrameEncoder::DrawShortestWay(State& s, const Band& band, const Screen& screen,
                                   std::string& bytes) {
    State& scrolled = states_[1 - shown_];
    scrolled = s;
    scrolled_.clear();
    DrawBeforeScroll(scrolled, band, scrolled_);
    ScrollBand(scrolled, band, scrolled_);
    FindChangedRuns(scrolled, runs_);
    DrawChanges(scrolled, runs_, scrolled_);
    EndRegion(scrolled, scrolled_);
    PlaceCursor(scrolled, screen, scrolled_);
    if (FewerBytesToDrawThan(s, scrolled_.size() + 1)) {
        drawn_.clear();
        FindChangedRuns(s, runs_);
        DrawChanges(s, runs_, drawn_);
        EndRegion(s, drawn_);
        PlaceCursor(s, screen, drawn_);
        if (drawn_.size() <= scrolled_.size()) {
            bytes += drawn_;
            return;
        }
    }
    bytes += scrolled_;
    shown_ = 1 - shown_;
}

// Before the scroll, the cells that move with the band are drawn where they are, as they are
// wanted once moved (the marker leaving a row that scrolls): the cursor is often near them.
// The changes outside the band are drawn then too where one of them is the cheapest to start
// with (the attributes in force are theirs), else after the scroll. Meanwhile the wanted screen
// is the one before the scroll; the rows that scroll out are left as they are.
void FrameEncoder::DrawBeforeScroll(State& s, const Band& band, std::string& bytes) {
    const std::array<bool, kScreenRows> mayDiffer = s.mayDiffer;
    const int rows = band.shift > 0 ? band.shift : -band.shift;
    // The rows that move, as the terminal shows them now, and the rows they move to.
    const int first = band.shift > 0 ? band.top + rows : band.top;
    const int last = band.shift > 0 ? band.bottom : band.bottom - rows;
    // Only a row that would not show what is wanted once moved is drawn (the row the marker
    // left); it wants the cells of the row it moves to meanwhile, its own kept aside. The rows
    // are visited so that the row whose cells one takes has not been given others yet.
    std::fill(s.mayDiffer.begin() + band.top, s.mayDiffer.begin() + band.bottom + 1, false);
    std::array<int, kScreenRows> keptRows{};
    int kept = 0;
    const int step = band.shift > 0 ? -1 : 1;
    for (int r = band.shift > 0 ? last : first; r >= first && r <= last; r += step) {
        const int movesTo = r - band.shift;
        if ((band.rowsMovedWhole >> movesTo & 1) != 0 || s.shown[r] == wanted_[movesTo]) continue;
        s.mayDiffer[r] = true;
        keptRows[kept++] = r;
        wantedAfterScroll_[r] = wanted_[r];
        coloursAfterScroll_[r] = wantedColours_[r];
        wanted_[r] = wanted_[movesTo];
        wantedColours_[r] = wantedColours_[movesTo];
    }
    FindChangedRuns(s, runs_);
    const auto inBand = [&](const Run& run) {
        return run.row >= band.top && run.row <= band.bottom;
    };
    if (!runs_.empty()) {
        CursorMove move;
        // The saved cursor is put back as cheaply after the scroll, and the cursor is then left
        // near the band, not far from it. Where the attributes in force are those saved with it
        // already, it goes first all the same: the frame then ends in the band's attributes,
        // with which the next one starts.
        const bool cheapestInBand = inBand(runs_[CheapestRun(s, runs_, move)]);
        if (cheapestInBand || (move.restores && s.rendition != s.saved.rendition)) {
            std::erase_if(runs_, [&](const Run& run) { return !inBand(run); });
            for (int r = 0; r < kScreenRows; ++r)
                if (r < band.top || r > band.bottom) s.mayDiffer[r] = false;
        }
    }
    DrawChanges(s, runs_, bytes);
    for (int i = 0; i < kept; ++i) {
        wanted_[keptRows[i]] = wantedAfterScroll_[keptRows[i]];
        wantedColours_[keptRows[i]] = coloursAfterScroll_[keptRows[i]];
    }
    s.mayDiffer = mayDiffer;
}

// The region is set to the band unless it is already, and stays set where the terminal has a
// short way to reset it; the rows moved in are drawn afterwards like any other change.
void FrameEncoder::ScrollBand(State& s, const Band& band, std::string& bytes) const {
    const int rows = band.shift > 0 ? band.shift : -band.shift;
    if (s.regionTop != band.top || s.regionBottom != band.bottom) {
        bytes += terminal_.scrollRegion(band.top, band.bottom);
        s.regionTop = band.top;
        s.regionBottom = band.bottom;
        s.row = s.column = -1;  // setting the region moves the cursor
    }
    const TerminalCapabilities::Number& byCount =
        band.shift > 0 ? terminal_.scrollUpBy : terminal_.scrollDownBy;
    if (byCount) {
        bytes += byCount(rows);
    } else {
        // At the edge of the region, where a step moves its rows.
        const int edge = band.shift > 0 ? band.bottom : band.top;
        MoveCursor(s, edge, 0, bytes);
        for (int i = 0; i < rows; ++i)
            bytes += band.shift > 0 ? terminal_.scrollUp : terminal_.scrollDown;
    }
    // The rows of the band now show what other rows showed.
    std::fill(s.mayDiffer.begin() + band.top, s.mayDiffer.begin() + band.bottom + 1, true);
    auto top = s.shown.begin() + band.top;
    auto bottom = s.shown.begin() + band.bottom + 1;
    if (band.shift > 0) {
        std::copy(top + rows, bottom, top);
        std::for_each(bottom - rows, bottom, [](auto& row) { row.fill(kUnknown); });
    } else {
        std::copy_backward(top, bottom - rows, bottom);
        std::for_each(top, top + rows, [](auto& row) { row.fill(kUnknown); });
    }
}

// A region that cannot be reset in short is not left set after the frame.
void FrameEncoder::EndRegion(State& s, std::string& bytes) const {
    if (!terminal_.regionReset.empty()) return;
    ResetRegion(s, bytes);
}

}  // namespace quilm

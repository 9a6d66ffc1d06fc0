// Finding a band of rows that moved up or down as a whole, as the list window does when it
// scrolls, so the terminal can move it instead of being sent every cell of it again.
#include <algorithm>
#include <cstdint>

#include "terminal/frame_encoder.h"

namespace quilm {
namespace {

// Setting and resetting the region and placing the cursor, in cells' worth of bytes.
constexpr int kMoveCost = 30;
// A row counts as moved with at most this many cells changed besides.
constexpr int kSmallChange = kScreenColumns / 8;

bool RowKnown(const FrameEncoder::ShownRows& shown, int row) {
    for (const auto& cell : shown[row])
        if (!cell.known) return false;
    return true;
}

// How many cells of the screen's `row` differ from what the terminal shows on `shownRow`,
// counted up to `most` + 1.
int DifferentCells(const FrameEncoder::ShownRows& shown, int shownRow, const Screen& screen,
                   int row, int most = kScreenColumns) {
    int different = 0;
    for (int c = 0; c < kScreenColumns && different <= most; ++c) {
        const auto& cell = shown[shownRow][c];
        if (!cell.known || !(cell.cell == screen.At(row + 1, c + 1))) ++different;
    }
    return different;
}

std::uint64_t Mix(std::uint64_t hash, const Cell& cell) {
    const std::uint64_t value = cell.character | cell.foreground << 8 | cell.background << 16 |
                                static_cast<std::uint64_t>(cell.blink) << 24;
    return (hash ^ value) * 0x100000001B3ULL;
}

// Rows are first compared by a hash of their cells, so that only the shifts by which some row
// really moved are looked at cell by cell.
std::uint64_t ShownHash(const FrameEncoder::ShownRows& shown, int row) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const auto& cell : shown[row]) hash = cell.known ? Mix(hash, cell.cell) : hash + 1;
    return hash;
}

std::uint64_t ScreenHash(const Screen& screen, int row) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (int c = 1; c <= kScreenColumns; ++c) hash = Mix(hash, screen.At(row + 1, c));
    return hash;
}

bool SomeRowMovedBy(const std::array<std::uint64_t, kScreenRows>& was,
                    const std::array<std::uint64_t, kScreenRows>& now, int shift) {
    for (int r = std::max(0, -shift); r < kScreenRows && r + shift < kScreenRows; ++r) {
        if (now[r] == was[r + shift] && now[r] != was[r]) return true;
    }
    return false;
}

}  // namespace

std::optional<FrameEncoder::Band> FindMovedBand(const FrameEncoder::ShownRows& shown,
                                                const Screen& screen) {
    std::array<bool, kScreenRows> known{};
    std::array<int, kScreenRows> changed{};
    std::array<std::uint64_t, kScreenRows> was{};
    std::array<std::uint64_t, kScreenRows> now{};
    for (int r = 0; r < kScreenRows; ++r) {
        known[r] = RowKnown(shown, r);
        changed[r] = DifferentCells(shown, r, screen, r);
        was[r] = ShownHash(shown, r);
        now[r] = ScreenHash(screen, r);
    }
    std::optional<FrameEncoder::Band> best;
    int bestGain = 0;
    for (int shift = -(kScreenRows - 1); shift < kScreenRows; ++shift) {
        if (shift == 0 || !SomeRowMovedBy(was, now, shift)) continue;
        const int rowsIn = shift > 0 ? shift : -shift;
        // Runs of rows whose new content is nearer what the terminal shows `shift` rows away
        // than what it shows on the row itself.
        int runStart = -1;
        int gain = 0;
        for (int r = 0; r <= kScreenRows; ++r) {
            const int from = r + shift;
            // A row that moved may also have changed a little (the cursor marker leaving it).
            const int left = r < kScreenRows && from >= 0 && from < kScreenRows && known[from]
                                 ? DifferentCells(shown, from, screen, r, kSmallChange)
                                 : kScreenColumns + 1;
            if (r < kScreenRows && left < changed[r] && left <= kSmallChange) {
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
                best = shift > 0 ? FrameEncoder::Band{runStart, runEnd + shift, shift}
                                 : FrameEncoder::Band{runStart + shift, runEnd, shift};
            }
            runStart = -1;
        }
    }
    return best;
}

}  // namespace quilm

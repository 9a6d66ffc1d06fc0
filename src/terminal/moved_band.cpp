// Finding a band of rows that moved up or down as a whole, as the list window does when it
// scrolls, so the terminal can move it instead of being sent every cell of it again.
#include "terminal/frame_encoder.h"

namespace quilm {
namespace {

// Setting and resetting the region and placing the cursor, in cells' worth of bytes.
constexpr int kMoveCost = 30;

bool RowKnown(const FrameEncoder::ShownRows& shown, int row) {
    for (const auto& cell : shown[row])
        if (!cell.known) return false;
    return true;
}

// How many cells of the screen's `row` differ from what the terminal shows on `shownRow`.
int DifferentCells(const FrameEncoder::ShownRows& shown, int shownRow, const Screen& screen,
                   int row) {
    int different = 0;
    for (int c = 0; c < kScreenColumns; ++c) {
        const auto& cell = shown[shownRow][c];
        if (!cell.known || !(cell.cell == screen.At(row + 1, c + 1))) ++different;
    }
    return different;
}

}  // namespace

std::optional<FrameEncoder::Band> FindMovedBand(const FrameEncoder::ShownRows& shown,
                                                const Screen& screen) {
    std::array<bool, kScreenRows> known{};
    std::array<int, kScreenRows> changed{};
    for (int r = 0; r < kScreenRows; ++r) {
        known[r] = RowKnown(shown, r);
        changed[r] = DifferentCells(shown, r, screen, r);
    }
    std::optional<FrameEncoder::Band> best;
    int bestGain = 0;
    for (int shift = -(kScreenRows - 1); shift < kScreenRows; ++shift) {
        if (shift == 0) continue;
        const int rowsIn = shift > 0 ? shift : -shift;
        // Runs of rows whose new content is nearer what the terminal shows `shift` rows away
        // than what it shows on the row itself.
        int runStart = -1;
        int gain = 0;
        for (int r = 0; r <= kScreenRows; ++r) {
            const int from = r + shift;
            // A row that moved may also have changed a little (the cursor marker leaving it).
            const int left = r < kScreenRows && from >= 0 && from < kScreenRows && known[from]
                                 ? DifferentCells(shown, from, screen, r)
                                 : kScreenColumns + 1;
            if (r < kScreenRows && left < changed[r]) {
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

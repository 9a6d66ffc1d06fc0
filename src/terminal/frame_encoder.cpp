// The frame encoder: a model of the terminal's screen, cursor and look, updated with every
// byte it decides to send.
#include "terminal/frame_encoder.h"

#include <utility>

#include "console/cp437.h"

namespace quilm {
namespace {

constexpr int kRightMargin = kScreenColumns;  // the cursor's column after the last one is written
constexpr int kMostSteps = 4;                 // longer runs of one-step moves never pay
constexpr int kMostResent = 6;                // no move costs more than this many cells

std::string Repeat(const std::string& step, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += step;
    return bytes;
}

void TakeShorter(std::optional<std::string>& best, std::optional<std::string> other) {
    if (other && (!best || other->size() < best->size())) best = std::move(other);
}

// Control characters would act instead of showing; no glyph table may bring one through.
bool Printable(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c < 0x10000;
}

}  // namespace

FrameEncoder::FrameEncoder(TerminalCapabilities terminal) : terminal_(std::move(terminal)) {
    for (int index = 0; index < 256; ++index) {
        const Cell cell{' ', static_cast<std::uint8_t>(index & 15),
                        static_cast<std::uint8_t>((index >> 4) & 7), (index >> 7) != 0};
        renditions_[index] = RenditionOf(cell, terminal_.depth);
    }
}

void FrameEncoder::Invalidate(int terminalRows) {
    terminalRows_ = terminalRows;
    state_.valid = false;
    state_.row = state_.column = -1;
    state_.rendition.reset();
    state_.lineDrawing = -1;
    state_.cursorShown = -1;
}

std::string FrameEncoder::Encode(const Screen& screen) {
    State& s = state_;
    std::string bytes;
    if (!screen.CursorVisible() && s.cursorShown != 0) {
        bytes += terminal_.hideCursor;
        s.cursorShown = 0;
    }
    if (!s.valid) bytes += ClearAll(s);
    const std::optional<Band> band =
        terminal_.scrollRegion ? FindMovedBand(s.shown, screen) : std::nullopt;
    if (band) {
        // Both ways are drawn, and the shorter one is sent.
        State scrolled = s;
        std::string viaScroll = ScrollBand(scrolled, *band);
        viaScroll += DrawChanges(scrolled, screen);
        viaScroll += EndRegion(scrolled);
        State unmoved = s;
        const std::string drawn = DrawChanges(unmoved, screen);
        const bool scroll = viaScroll.size() < drawn.size();
        bytes += scroll ? viaScroll : drawn;
        s = scroll ? scrolled : unmoved;
    } else {
        bytes += DrawChanges(s, screen);
    }
    return bytes + ShowCursor(s, screen);
}

// The blanks an erase leaves are not taken as the screen's own: a terminal may show them in
// its own colours, and may report them as never written. So every cell is written after it.
std::string FrameEncoder::ClearAll(State& s) const {
    std::string bytes = ChangeRendition(s.rendition, Rendition{}, terminal_);
    if (!terminal_.ansiAttributes && !bytes.empty()) s.lineDrawing = -1;
    s.rendition = Rendition{};
    bytes += terminal_.clear;
    for (auto& row : s.shown) row.fill(Shown{});
    s.row = s.column = terminal_.clear.empty() ? -1 : 0;
    s.valid = true;
    return bytes;
}

std::string FrameEncoder::ScrollBand(State& s, const Band& band) const {
    const int rows = band.shift > 0 ? band.shift : -band.shift;
    std::string bytes = terminal_.scrollRegion(band.top, band.bottom);
    // The region stays set while the rows moved in are drawn, where the cursor already is.
    s.row = band.shift > 0 ? band.bottom : band.top;
    s.column = 0;
    s.regionBottom = band.bottom;
    bytes += terminal_.moveTo(s.row, 0);
    bytes += Repeat(band.shift > 0 ? terminal_.scrollUp : terminal_.scrollDown, rows);
    ShownRows moved = s.shown;
    for (int r = band.top; r <= band.bottom; ++r) {
        const int from = r + band.shift;
        if (from >= band.top && from <= band.bottom) {
            moved[r] = s.shown[from];
        } else {
            for (Shown& cell : moved[r]) cell.known = false;
        }
    }
    s.shown = moved;
    return bytes;
}

std::string FrameEncoder::EndRegion(State& s) const {
    if (s.regionBottom < 0) return "";
    s.regionBottom = -1;
    s.row = s.column = -1;  // setting the region moves the cursor
    return terminal_.scrollRegion(0, terminalRows_ - 1);
}

std::string FrameEncoder::DrawChanges(State& s, const Screen& screen) const {
    std::string bytes;
    for (int r = 0; r < kScreenRows; ++r) {
        for (int c = 0; c < kScreenColumns; ++c) {
            const Cell& cell = screen.At(r + 1, c + 1);
            const Shown& shown = s.shown[r][c];
            if (shown.known && shown.cell == cell) continue;
            if (terminal_.scrollsAtLastCell && r == kScreenRows - 1 && c == kScreenColumns - 1)
                continue;
            bytes += MoveTo(s, r, c, screen);
            bytes += PutCell(s, r, c, cell);
        }
    }
    return bytes;
}

std::string FrameEncoder::PutCell(State& s, int row, int column, const Cell& cell) const {
    const Rendition& rendition = RenditionFor(cell);
    std::string bytes = ChangeRendition(s.rendition, rendition, terminal_);
    // A reset of the attributes may take the line-drawing set with it.
    if (!terminal_.ansiAttributes && !bytes.empty()) s.lineDrawing = -1;
    s.rendition = rendition;
    const int lineDrawing = WantsLineDrawing(cell) ? 1 : 0;
    if (s.lineDrawing != lineDrawing) {
        bytes += lineDrawing ? terminal_.lineDrawingOn : terminal_.lineDrawingOff;
        s.lineDrawing = lineDrawing;
    }
    bytes += GlyphBytes(cell);
    s.shown[row][column] = Shown{cell, true};
    s.row = row;
    s.column = column + 1;
    if (s.column == kRightMargin && !terminal_.waitsAtMargin) s.row = s.column = -1;
    return bytes;
}

bool FrameEncoder::WantsLineDrawing(const Cell& cell) const {
    return terminal_.glyphs[cell.character].kind == TerminalGlyph::Kind::LineDrawing;
}

std::string FrameEncoder::GlyphBytes(const Cell& cell) const {
    const TerminalGlyph& glyph = terminal_.glyphs[cell.character];
    const char32_t c = glyph.character;
    std::string bytes;
    if (glyph.kind == TerminalGlyph::Kind::Unicode && Printable(c))
        AppendUtf8(bytes, c);
    else if (c >= 0x20 && c < 0x7F)
        bytes += static_cast<char>(c);
    else
        bytes += '?';
    return bytes;
}

std::string FrameEncoder::MoveTo(const State& s, int row, int column, const Screen& screen) const {
    if (s.row == row && s.column == column) return "";
    std::optional<std::string> best = terminal_.moveTo(row, column);
    if (s.row < 0 || s.column < 0) return *best;
    const int down = row - s.row;
    if (down < 0 || down > kMostSteps || (down > 0 && terminal_.down.empty())) return *best;
    // A line feed at the bottom of a scrolling region would move the region's rows.
    if (s.regionBottom >= s.row && s.regionBottom < row) return *best;
    const std::string vertical = Repeat(terminal_.down, down);
    // Straight down keeps the column.
    if (s.column < kRightMargin) {
        const std::optional<std::string> along = Along(s, row, s.column, column, screen);
        if (along) TakeShorter(best, vertical + *along);
    }
    if (!terminal_.toLineStart.empty()) {
        const std::optional<std::string> along = Along(s, row, 0, column, screen);
        if (along) TakeShorter(best, terminal_.toLineStart + vertical + *along);
    }
    return *best;
}

// From column `from` to `to` on `row`.
std::optional<std::string> FrameEncoder::Along(const State& s, int row, int from, int to,
                                               const Screen& screen) const {
    if (from == to) return "";
    std::optional<std::string> best;
    if (terminal_.columnTo) best = terminal_.columnTo(to);
    if (to < from) {
        if (!terminal_.left.empty() && from - to <= kMostSteps)
            TakeShorter(best, Repeat(terminal_.left, from - to));
        return best;
    }
    if (terminal_.right) TakeShorter(best, terminal_.right(to - from));
    TakeShorter(best, Resend(s, row, from, to, screen));
    return best;
}

// The cells on the way written again as they are, where that is shorter than a move.
std::optional<std::string> FrameEncoder::Resend(const State& s, int row, int from, int to,
                                                const Screen& screen) const {
    if (to - from > kMostResent || !s.rendition) return std::nullopt;
    std::string bytes;
    for (int c = from; c < to; ++c) {
        const Cell& cell = screen.At(row + 1, c + 1);
        const Shown& shown = s.shown[row][c];
        if (!shown.known || !(shown.cell == cell)) return std::nullopt;
        if (!(RenditionFor(cell) == *s.rendition)) return std::nullopt;
        if (s.lineDrawing != (WantsLineDrawing(cell) ? 1 : 0)) return std::nullopt;
        bytes += GlyphBytes(cell);
    }
    return bytes;
}

std::string FrameEncoder::ShowCursor(State& s, const Screen& screen) const {
    if (!screen.CursorVisible()) return "";
    const int row = screen.CursorRow() - 1;
    const int column = screen.CursorColumn() - 1;
    std::string bytes = MoveTo(s, row, column, screen);
    s.row = row;
    s.column = column;
    if (s.cursorShown != 1) {
        bytes += terminal_.showCursor;
        s.cursorShown = 1;
    }
    return bytes;
}

}  // namespace quilm

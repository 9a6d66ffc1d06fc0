// The frame encoder: a model of the terminal's screen, cursor and look, updated with every
// byte it decides to send.
#include "terminal/frame_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "console/cp437.h"

namespace quilm {
namespace {

constexpr int kRightMargin = kScreenColumns;  // the cursor's column after the last one is written

// Control characters would act instead of showing; no glyph table may bring one through.
bool Printable(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c < 0x10000;
}

int ColoursIndex(const Cell& cell) {
    return (cell.foreground & 15) | (cell.background & 7) << 4 | cell.blink << 7;
}

// What can be seen of a blank: not its foreground, nor whether it is bold.
Rendition SeenOfBlank(Rendition r) {
    if (r.reverse) return r;
    r.foreground = -1;
    r.bold = false;
    return r;
}

}  // namespace

FrameEncoder::FrameEncoder(TerminalCapabilities terminal) : terminal_(std::move(terminal)) {
    for (int index = 0; index < 256; ++index) {
        const Cell cell{' ', static_cast<std::uint8_t>(index & 15),
                        static_cast<std::uint8_t>((index >> 4) & 7), (index >> 7) != 0};
        renditions_[index] = quilm::RenditionOf(cell, terminal_.depth);
    }
    for (int index = 0; index < 256; ++index) {
        const int first = index & ~15;  // the same background and blink, foreground 0
        int same = first;
        while (!(SeenOfBlank(renditions_[same]) == SeenOfBlank(renditions_[index]))) ++same;
        blankColours_[index] = static_cast<std::uint8_t>(same);
        const TerminalGlyph& glyph = terminal_.glyphs[index];
        blankGlyph_[index] =
            glyph.kind != TerminalGlyph::Kind::LineDrawing && glyph.character == ' ';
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

// Only the rows that changed since the last frame are read again.
void FrameEncoder::ReadLooks(const Screen& screen) {
    for (int r = 0; r < kScreenRows; ++r) {
        const Cell* row = &screen.At(r + 1, 1);
        if (looksRead_ && std::equal(row, row + kScreenColumns, readCells_[r].begin())) continue;
        std::copy(row, row + kScreenColumns, readCells_[r].begin());
        for (int c = 0; c < kScreenColumns; ++c) {
            const Cell& cell = screen.At(r + 1, c + 1);
            const int colours = ColoursIndex(cell);
            wantedColours_[r][c] = static_cast<std::uint8_t>(colours);
            wanted_[r][c] = blankGlyph_[cell.character]
                                ? Look{' '} << 8 | blankColours_[colours]
                                : Look{cell.character} << 8 | static_cast<Look>(colours);
        }
    }
}

std::string FrameEncoder::Encode(const Screen& screen) {
    ReadLooks(screen);
    looksRead_ = true;
    State& s = state_;
    std::string bytes;
    if (!screen.CursorVisible() && s.cursorShown != 0) {
        bytes += terminal_.hideCursor;
        s.cursorShown = 0;
    }
    if (!s.valid) bytes += ClearAll(s);
    // Rows past the bottom of a shorter terminal count as shown, so they are never drawn.
    for (int r = RowsShown(); r < kScreenRows; ++r) s.shown[r] = wanted_[r];
    const std::optional<Band> band =
        terminal_.scrollRegion ? OnTerminal(FindMovedBand(s.shown, wanted_)) : std::nullopt;
    if (band) {
        // Both ways are drawn, and the shorter one is sent.
        State scrolled = s;
        std::string viaScroll = ScrollBand(scrolled, *band);
        viaScroll += DrawChanges(scrolled);
        viaScroll += EndRegion(scrolled);
        if (viaScroll.size() < FewestBytesToDraw(s)) {
            bytes += viaScroll;
            s = scrolled;
        } else {
            const std::string drawn = DrawChanges(s) + EndRegion(s);
            if (viaScroll.size() < drawn.size()) {
                bytes += viaScroll;
                s = scrolled;
            } else {
                bytes += drawn;
            }
        }
    } else {
        bytes += DrawChanges(s);
    }
    return bytes + PlaceCursor(s, screen);
}

// No way of drawing the changes takes fewer bytes: at least one for each changed cell that does
// not look like the cell before it, as a repeat or an erase may write many of those at once.
std::size_t FrameEncoder::FewestBytesToDraw(const State& s) const {
    std::size_t bytes = 0;
    for (int r = 0; r < kScreenRows; ++r) {
        if (s.shown[r] == wanted_[r]) continue;
        for (int c = 0; c < kScreenColumns; ++c) {
            if (s.shown[r][c] == wanted_[r][c]) continue;
            if (c == 0 || wanted_[r][c] != wanted_[r][c - 1]) ++bytes;
        }
    }
    return bytes;
}

// The blanks an erase leaves are taken as the screen's own only where they are sure to have
// its colours: with background erase, or where the background is the terminal's own. Else a
// terminal may show them in its own colours, so every cell is written after the erase.
std::string FrameEncoder::ClearAll(State& s) const {
    std::string bytes = ResetRegion(s);
    // The colours most of the screen's blanks have.
    std::array<int, 256> count{};
    for (int r = 0; r < kScreenRows; ++r)
        for (int c = 0; c < kScreenColumns; ++c)
            if ((wanted_[r][c] >> 8) == ' ') ++count[wantedColours_[r][c]];
    const int most = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    const Look blank = Look{' '} << 8 | blankColours_[static_cast<std::size_t>(most)];
    const Rendition& rendition = renditions_[static_cast<std::size_t>(most)];
    const bool erasable = !rendition.blink && !rendition.reverse &&
                          (terminal_.backgroundErase || rendition.background < 0);
    bytes += ChangeRendition(s.rendition, erasable ? rendition : Rendition{}, terminal_);
    if (!terminal_.ansiAttributes && !bytes.empty()) s.lineDrawing = -1;
    s.rendition = erasable ? rendition : Rendition{};
    bytes += terminal_.clear;
    for (auto& row : s.shown) row.fill(erasable && !terminal_.clear.empty() ? blank : kUnknown);
    s.row = s.column = terminal_.clear.empty() ? -1 : 0;
    s.valid = true;
    return bytes;
}

std::string FrameEncoder::ResetRegion(State& s) const {
    if (s.regionBottom < 0) return "";
    s.regionTop = 0;
    s.regionBottom = -1;
    s.row = s.column = -1;  // setting the region moves the cursor
    return terminal_.regionReset.empty() ? terminal_.scrollRegion(0, terminalRows_ - 1)
                                         : terminal_.regionReset;
}

void FrameEncoder::PutCell(State& s, int row, int column, std::string& bytes) const {
    const Look look = wanted_[row][column];
    if (!InForce(s, look)) bytes += SetColoursOf(s, row, column);
    const int lineDrawing = WantsLineDrawing(look) ? 1 : 0;
    if (s.lineDrawing != lineDrawing) {
        bytes += lineDrawing ? terminal_.lineDrawingOn : terminal_.lineDrawingOff;
        s.lineDrawing = lineDrawing;
    }
    AppendGlyph(look, bytes);
    s.shown[row][column] = look;
    s.row = row;
    s.column = column + 1;
    if (s.column == kRightMargin && !terminal_.waitsAtMargin) s.row = s.column = -1;
}

bool FrameEncoder::InForce(const State& s, Look look) const {
    if (!s.rendition) return false;
    if ((look >> 8) == ' ') return SeenOfBlank(*s.rendition) == SeenOfBlank(RenditionOf(look));
    return *s.rendition == RenditionOf(look);
}

std::string FrameEncoder::SetColoursOf(State& s, int row, int column) const {
    if (InForce(s, wanted_[row][column])) return "";
    const int colours = wantedColours_[row][column];
    const Rendition& rendition = renditions_[static_cast<std::size_t>(colours)];
    std::string bytes = ChangeRendition(s.rendition, rendition, terminal_);
    // A reset of the attributes may take the line-drawing set with it.
    if (!terminal_.ansiAttributes && !bytes.empty()) s.lineDrawing = -1;
    s.rendition = rendition;
    return bytes;
}

bool FrameEncoder::WantsLineDrawing(Look look) const {
    return terminal_.glyphs[look >> 8].kind == TerminalGlyph::Kind::LineDrawing;
}

void FrameEncoder::AppendGlyph(Look look, std::string& bytes) const {
    const TerminalGlyph& glyph = terminal_.glyphs[look >> 8];
    const char32_t c = glyph.character;
    if (glyph.kind == TerminalGlyph::Kind::Unicode && Printable(c))
        AppendUtf8(bytes, c);
    else if (c >= 0x20 && c < 0x7F)
        bytes += static_cast<char>(c);
    else
        bytes += '?';
}

bool FrameEncoder::ErasesTo(const State& s, int row, int column) const {
    const Look look = wanted_[row][column];
    const Rendition& r = InForce(s, look) ? *s.rendition : renditions_[wantedColours_[row][column]];
    return !r.blink && !r.reverse && (terminal_.backgroundErase || r.background < 0);
}

std::optional<FrameEncoder::Band> FrameEncoder::OnTerminal(std::optional<Band> band) const {
    if (!band) return band;
    band->bottom = std::min(band->bottom, RowsShown() - 1);
    if (band->bottom - band->top < std::abs(band->shift)) return std::nullopt;
    return band;
}

std::string FrameEncoder::PlaceCursor(State& s, const Screen& screen) const {
    const bool visible = screen.CursorVisible();
    if (!visible && screen.ParkedRow() == 0) return "";
    const int row = std::min(visible ? screen.CursorRow() : screen.ParkedRow(), RowsShown()) - 1;
    const int column = (visible ? screen.CursorColumn() : screen.ParkedColumn()) - 1;
    std::string bytes = MoveTo(s, row, column);
    s.row = row;
    s.column = column;
    if (visible && s.cursorShown != 1) {
        bytes += terminal_.showCursor;
        s.cursorShown = 1;
    }
    return bytes;
}

}  // namespace quilm

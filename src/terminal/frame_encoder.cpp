// The frame encoder: a model of the terminal's screen, cursor and look, updated with every
// byte it decides to send.
#include "terminal/frame_encoder.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <type_traits>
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

MoveTable::MoveTable(const TerminalCapabilities& terminal)
    : terminal_(terminal),
      has_{true,
           static_cast<bool>(terminal.rowTo),
           static_cast<bool>(terminal.columnTo),
           static_cast<bool>(terminal.downBy),
           static_cast<bool>(terminal.upBy),
           static_cast<bool>(terminal.leftBy),
           static_cast<bool>(terminal.right),
           static_cast<bool>(terminal.repeat)},
      entries_(new Entry[kPlaces + (kKinds - 1) * kCounts]),
      known_(kPlaces + (kKinds - 1) * kCounts) {}

void MoveTable::Fill(Kind kind, int n, std::size_t index) const {
    known_[index] = true;
    const std::array<const TerminalCapabilities::Number*, kKinds> numbers = {
        nullptr,         &terminal_.rowTo,  &terminal_.columnTo, &terminal_.downBy,
        &terminal_.upBy, &terminal_.leftBy, &terminal_.right,    &terminal_.repeat};
    std::string bytes = kind == Place ? terminal_.moveTo(n / kScreenColumns, n % kScreenColumns)
                                      : (*numbers[kind])(n);
    Entry& entry = entries_[index];
    if (bytes.size() < entry.bytes.size()) {
        std::copy(bytes.begin(), bytes.end(), entry.bytes.begin());
        entry.size = static_cast<std::uint8_t>(bytes.size());
    } else {
        const std::size_t at = longer_.size();
        longer_.push_back(std::move(bytes));
        std::memcpy(entry.bytes.data(), &at, sizeof at);
        entry.size = kLonger;
    }
}

std::string_view MoveTable::Longer(const Entry& entry) const {
    std::size_t at = 0;
    std::memcpy(&at, entry.bytes.data(), sizeof at);
    return longer_[at];
}

FrameEncoder::FrameEncoder(TerminalCapabilities terminal)
    : terminal_(std::move(terminal)),
      moves_(terminal_),
      setOnOffer_(!terminal_.lineDrawingOn.empty() && !terminal_.lineDrawingOff.empty()) {
    std::array<Rendition, 256> seenOfBlank;
    for (int index = 0; index < 256; ++index) {
        const Cell cell{' ', static_cast<std::uint8_t>(index & 15),
                        static_cast<std::uint8_t>((index >> 4) & 7), (index >> 7) != 0};
        renditions_[index] = quilm::RenditionOf(cell, terminal_.depth);
        seenOfBlank[index] = SeenOfBlank(renditions_[index]);
    }
    // The sixteen foregrounds of one background and blink show a blank in a look or two: each
    // is compared with the first foreground of each look found so far, not with every one.
    for (int first = 0; first < 256; first += 16) {
        std::array<std::uint8_t, 16> looks{};
        int found = 0;
        for (int index = first; index < first + 16; ++index) {
            int look = 0;
            while (look < found && !(seenOfBlank[looks[look]] == seenOfBlank[index])) ++look;
            if (look == found) looks[found++] = static_cast<std::uint8_t>(index);
            blankColours_[index] = looks[look];
        }
    }
    for (int index = 0; index < 256; ++index) {
        const TerminalGlyph& glyph = terminal_.glyphs[index];
        blankGlyph_[index] =
            glyph.kind != TerminalGlyph::Kind::LineDrawing && glyph.character == ' ';
        const char32_t c = glyph.character;
        const bool asUtf8 = glyph.kind == TerminalGlyph::Kind::Unicode && Printable(c);
        const Utf8Bytes bytes = Utf8Of(asUtf8 || (c >= 0x20 && c < 0x7F) ? c : U'?');
        glyphBytes_[index].bytes = bytes.bytes;
        glyphBytes_[index].size = bytes.size;
        if (glyph.kind == TerminalGlyph::Kind::Unicode && setOnOffer_)
            lineDrawingLetters_[index] = terminal_.lineDrawingLetters[index];
    }
}

void FrameEncoder::Invalidate(int terminalRows, int terminalColumns) {
    terminalRows_ = terminalRows;
    terminalColumns_ = terminalColumns;
    State& s = states_[shown_];
    s.valid = false;
    s.row = s.column = -1;
    s.rendition.reset();
    s.lineDrawing = -1;
    s.cursorShown = -1;
    // A resize may have moved the saved cursor, and a shell run meanwhile may have saved its own.
    s.saved = {};
    s.fullMovesBefore = {};
    s.fullMoves = {};
}

// A row of cells compares as memory: a cell is its four bytes and nothing else.
static_assert(sizeof(Cell) == 4 && std::has_unique_object_representations_v<Cell>);

namespace {

bool OneBlockAtMostDiffers(const Cell* row, const std::array<Cell, kScreenColumns>& cells) {
    int blocks = 0;
    ForEachDifferingBlock(row, cells.data(), [&](int, int) { ++blocks; });
    return blocks <= 1;
}

}  // namespace

// Only the rows that changed since the last frame are read again, and only those may now differ
// from what the terminal shows, besides the rows that differed after the last frame. A row that
// shows what the row above or below it did (the list scrolled a line) takes that row's looks,
// and one that shows it but for a block of cells reads only that block.
void FrameEncoder::ReadLooks(const Screen& screen, State& s) {
    const auto rowAt = [&](int r) { return &screen.At(r + 1, 1); };
    if (!looksRead_) {
        for (int r = 0; r < kScreenRows; ++r) ReadCells(r, rowAt(r), 0, kScreenColumns);
        s.mayDiffer.fill(true);
        looksRead_ = true;
        return;
    }
    // The changed rows from the top, and where each takes its looks from, decided while every
    // row is as it was.
    std::array<int, kScreenRows> changed{};
    int count = 0;
    std::array<RowSource, kScreenRows> sources{};
    bool swapped = false;
    for (int r = 0; r < kScreenRows; ++r) {
        if (std::memcmp(rowAt(r), readCells_[r].data(), sizeof readCells_[r]) == 0) continue;
        s.mayDiffer[r] = true;
        sources[r] = SourceOf(rowAt(r), r);
        swapped = swapped || (count > 0 && changed[count - 1] == r - 1 &&
                              sources[r].from == r - 1 && sources[r - 1].from == r);
        changed[count++] = r;
    }
    // Each row is given its looks only once every row that takes them as they were has: the
    // rows that take the row below's from the top down, those that take the row above's from
    // the bottom up, then those read again. Two rows that take each other's take them from a
    // copy.
    if (swapped) {
        if (!before_) before_ = std::make_unique<std::array<RowLooks, kScreenRows>>();
        for (int r = 0; r < kScreenRows; ++r)
            (*before_)[r] = {readCells_[r], wanted_[r], wantedColours_[r]};
    }
    const auto give = [&](int r) {
        const int source = sources[r].from;
        if (source != r) {
            if (swapped)
                TakeRow(r, (*before_)[source].cells, (*before_)[source].looks,
                        (*before_)[source].colours);
            else
                TakeRow(r, readCells_[source], wanted_[source], wantedColours_[source]);
        }
        if (sources[r].readAgain) {
            const Cell* row = rowAt(r);
            ForEachDifferingBlock(row, readCells_[r].data(),
                                  [&](int from, int to) { ReadCells(r, row, from, to); });
        }
    };
    for (int i = 0; i < count; ++i)
        if (sources[changed[i]].from > changed[i]) give(changed[i]);
    for (int i = count - 1; i >= 0; --i)
        if (sources[changed[i]].from < changed[i]) give(changed[i]);
    for (int i = 0; i < count; ++i)
        if (sources[changed[i]].from == changed[i]) give(changed[i]);
}

// The row below or above as it was where the changed row `r` shows it, or shows it but for a
// block of cells (the marker left the row that scrolled); else the row itself, read again.
FrameEncoder::RowSource FrameEncoder::SourceOf(const Cell* row, int r) const {
    const auto same = [&](int other) {
        return std::memcmp(row, readCells_[other].data(), sizeof readCells_[other]) == 0;
    };
    const bool below = r + 1 < kScreenRows;
    const bool above = r > 0;
    if (below && same(r + 1)) return {r + 1, false};
    if (above && same(r - 1)) return {r - 1, false};
    if (below && OneBlockAtMostDiffers(row, readCells_[r + 1])) return {r + 1, true};
    if (above && OneBlockAtMostDiffers(row, readCells_[r - 1])) return {r - 1, true};
    return {r, true};
}

void FrameEncoder::TakeRow(int r, const std::array<Cell, kScreenColumns>& cells,
                           const std::array<Look, kScreenColumns>& looks,
                           const std::array<std::uint8_t, kScreenColumns>& colours) {
    readCells_[r] = cells;
    wanted_[r] = looks;
    wantedColours_[r] = colours;
}

// Cells that are as they were keep their looks.
void FrameEncoder::ReadCells(int r, const Cell* row, int from, int to) {
    for (int c = from; c < to; ++c) {
        const Cell& cell = row[c];
        if (looksRead_ &&
            std::bit_cast<std::uint32_t>(cell) == std::bit_cast<std::uint32_t>(readCells_[r][c]))
            continue;
        readCells_[r][c] = cell;
        const int colours = ColoursIndex(cell);
        wantedColours_[r][c] = static_cast<std::uint8_t>(colours);
        wanted_[r][c] = blankGlyph_[cell.character]
                            ? Look{' '} << 8 | blankColours_[colours]
                            : Look{cell.character} << 8 | static_cast<Look>(colours);
    }
}

void FrameEncoder::Encode(const Screen& screen, std::string& bytes) {
    State& s = states_[shown_];
    const std::size_t before = bytes.size();
    ReadLooks(screen, s);
    if (!screen.CursorVisible() && s.cursorShown != 0) {
        bytes += terminal_.hideCursor;
        s.cursorShown = 0;
    }
    // A cleared screen has no rows worth moving: the search for a band is left out.
    const bool cleared = !s.valid;
    if (cleared) ClearAll(s, bytes);
    // Rows past the bottom of a shorter terminal count as shown, so they are never drawn.
    for (int r = RowsShown(); r < kScreenRows; ++r) s.shown[r] = wanted_[r];
    const bool allFound = FindChangedRuns(s, runs_, MostChangedCellsNoBandSaves());
    const std::optional<Band> band = terminal_.scrollRegion && !allFound && !cleared
                                         ? OnTerminal(FindMovedBand(s.shown, wanted_, s.mayDiffer))
                                         : std::nullopt;
    if (band) {
        DrawShortestWay(s, *band, screen, bytes);
    } else {
        if (!allFound) FindChangedRuns(s, runs_);
        DrawChanges(s, runs_, bytes, CursorPlace(screen));
        PlaceCursor(s, screen, bytes);
    }
    // The band's scroll, where it was sent, left the other state shown.
    State& shown = states_[shown_];
    KeepRowsThatStillDiffer(shown);
    // A frame that sent nothing (the screen shown again as it was) is no frame in between.
    if (bytes.size() != before) {
        shown.fullMovesBefore = shown.fullMoves;
        shown.fullMoves = {};
        shown.savedThisFrame = false;
        shown.saved.usedBefore = std::exchange(shown.saved.used, false);
    }
}

// A row the frame drew whole is as wanted until the screen changes it; only the bottom-right
// cell of a terminal that scrolls when it is written may stay as it was.
void FrameEncoder::KeepRowsThatStillDiffer(State& s) const {
    for (int r = 0; r < kScreenRows; ++r)
        if (s.mayDiffer[r]) s.mayDiffer[r] = s.shown[r] != wanted_[r];
}

// No way of drawing the changes takes fewer bytes than one for each changed cell that does not
// look like the cell before it, as a repeat or an erase may write many of those at once; they
// are counted only until there are enough.
bool FrameEncoder::FewerBytesToDrawThan(const State& s, std::size_t bytes) const {
    std::size_t fewest = 0;
    for (int r = 0; r < kScreenRows && fewest < bytes; ++r) {
        if (!s.mayDiffer[r]) continue;
        const auto& shown = s.shown[r];
        const auto& wanted = wanted_[r];
        // Without a branch, so that several cells are counted at a time.
        fewest += shown[0] != wanted[0];
        for (int c = 1; c < kScreenColumns; ++c) {
            const int changed = shown[c] != wanted[c];
            const int startsRun = wanted[c] != wanted[c - 1];
            fewest += static_cast<std::size_t>(changed & startsRun);
        }
    }
    return fewest < bytes;
}

// The blanks an erase leaves are taken as the screen's own only where they are sure to have
// its colours: with background erase, or where the background is the terminal's own. Else a
// terminal may show them in its own colours, so every cell is written after the erase.
void FrameEncoder::ClearAll(State& s, std::string& bytes) const {
    const std::size_t before = bytes.size();
    ResetRegion(s, bytes);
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
    AppendRenditionChange(s.rendition, erasable ? rendition : Rendition{}, terminal_, bytes);
    if (!terminal_.ansiAttributes && bytes.size() != before) s.lineDrawing = -1;
    s.rendition = erasable ? rendition : Rendition{};
    bytes += terminal_.clear;
    for (auto& row : s.shown) row.fill(erasable && !terminal_.clear.empty() ? blank : kUnknown);
    s.mayDiffer.fill(true);
    s.row = s.column = terminal_.clear.empty() ? -1 : 0;
    s.valid = true;
}

void FrameEncoder::ResetRegion(State& s, std::string& bytes) const {
    if (s.regionBottom < 0) return;
    s.regionTop = 0;
    s.regionBottom = -1;
    s.row = s.column = -1;  // setting the region moves the cursor
    bytes += terminal_.regionReset.empty() ? terminal_.scrollRegion(0, terminalRows_ - 1)
                                           : terminal_.regionReset;
}

void FrameEncoder::PutCell(State& s, int row, int column, std::string& bytes, bool fromSet,
                           bool save) const {
    const Look look = wanted_[row][column];
    if (!InForce(s, look)) SetColoursOf(s, row, column, bytes);
    fromSet = fromSet && LineDrawingLetter(look) != 0;
    const int lineDrawing = fromSet || WantsLineDrawing(look) ? 1 : 0;
    if (s.lineDrawing != lineDrawing) {
        bytes += lineDrawing ? terminal_.lineDrawingOn : terminal_.lineDrawingOff;
        s.lineDrawing = lineDrawing;
    }
    if (save && s.rendition) {
        bytes += terminal_.saveCursor;
        s.saved = {row, column, *s.rendition, s.lineDrawing};
        s.savedThisFrame = true;
    }
    if (fromSet)
        bytes += LineDrawingLetter(look);
    else
        AppendGlyph(look, bytes);
    s.shown[row][column] = look;
    s.row = row;
    s.column = column + 1;
    if (s.column == kRightMargin && !terminal_.waitsAtMargin) s.row = s.column = -1;
}

bool FrameEncoder::Shows(const std::optional<Rendition>& rendition, Look look) const {
    if (!rendition) return false;
    if ((look >> 8) == ' ') return SeenOfBlank(*rendition) == SeenOfBlank(RenditionOf(look));
    return *rendition == RenditionOf(look);
}

std::size_t FrameEncoder::AttributesCost(const std::optional<Rendition>& rendition, int row,
                                         int column) const {
    if (Shows(rendition, wanted_[row][column])) return 0;
    return RenditionChangeSize(rendition, renditions_[wantedColours_[row][column]], terminal_);
}

void FrameEncoder::SetColoursOf(State& s, int row, int column, std::string& bytes) const {
    if (InForce(s, wanted_[row][column])) return;
    const int colours = wantedColours_[row][column];
    const Rendition& rendition = renditions_[static_cast<std::size_t>(colours)];
    const std::size_t before = bytes.size();
    AppendRenditionChange(s.rendition, rendition, terminal_, bytes);
    // A reset of the attributes may take the line-drawing set with it.
    if (!terminal_.ansiAttributes && bytes.size() != before) s.lineDrawing = -1;
    s.rendition = rendition;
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

std::optional<FrameEncoder::Place> FrameEncoder::CursorPlace(const Screen& screen) const {
    const bool visible = screen.CursorVisible();
    if (!visible && screen.ParkedRow() == 0) return std::nullopt;
    return Place{std::min(visible ? screen.CursorRow() : screen.ParkedRow(), RowsShown()) - 1,
                 (visible ? screen.CursorColumn() : screen.ParkedColumn()) - 1};
}

void FrameEncoder::PlaceCursor(State& s, const Screen& screen, std::string& bytes) const {
    const std::optional<Place> place = CursorPlace(screen);
    if (!place) return;
    MoveCursor(s, place->row, place->column, bytes);
    const bool visible = screen.CursorVisible();
    if (visible && s.cursorShown != 1) {
        bytes += terminal_.showCursor;
        s.cursorShown = 1;
    }
}

}  // namespace quilm

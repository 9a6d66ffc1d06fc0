// Turns each new virtual screen into the bytes that make the terminal show it, knowing what the
// terminal shows already: only changed cells, in the cheapest order, attribute changes as
// deltas, the cheapest cursor moves, repeats and erases where the terminal has them, cells
// moved along a row by inserting or deleting, and a scrolling region where a band of rows has
// moved. Every sequence beyond the plainest is used only where the terminal has it. No I/O.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "terminal/rendition.h"
#include "terminal/terminal_capabilities.h"

namespace quilm {

// The cursor-move strings of a terminal for every row, column and count of the screen, each
// worked out the first time it is weighed, so that a frame weighs its moves by their lengths
// without building them.
class MoveTable {
  public:
    enum Kind { Place, RowTo, ColumnTo, DownBy, UpBy, LeftBy, Right, Repeat, kKinds };
    explicit MoveTable(const TerminalCapabilities& terminal);
    bool Has(Kind kind) const { return has_[kind]; }
    // For Place, `n` is row * kScreenColumns + column; "" where the terminal has no such move.
    // A frame weighs many moves: one already known is a look-up.
    std::string_view Get(Kind kind, int n) const {
        if (!has_[kind]) return {};
        const std::size_t index =
            kind == Place ? static_cast<std::size_t>(n)
                          : static_cast<std::size_t>(kPlaces + (kind - 1) * kCounts + n);
        if (!known_[index]) Fill(kind, n, index);
        const Entry& entry = entries_[index];
        return entry.size != kLonger ? std::string_view(entry.bytes.data(), entry.size)
                                     : Longer(entry);
    }
    std::string_view ToPlace(int row, int column) const {
        return Get(Place, row * kScreenColumns + column);
    }

  private:
    // The bytes of one move where they fit, as every usual one does; else an index in longer_.
    struct Entry {
        std::array<char, 15> bytes;
        std::uint8_t size;
    };
    static constexpr std::uint8_t kLonger = 0xFF;

    static constexpr int kPlaces = kScreenRows * kScreenColumns;
    static constexpr int kCounts = kScreenColumns + 1;  // 0 to 80 of a row, a column or a count
    void Fill(Kind kind, int n, std::size_t index) const;
    std::string_view Longer(const Entry& entry) const;

    const TerminalCapabilities& terminal_;
    std::array<bool, kKinds> has_{};
    // Left as allocated until an entry is first weighed, so that the pages of the moves no
    // frame needs are never touched: a start pays only for the moves of its first frame.
    std::unique_ptr<Entry[]> entries_;
    mutable std::vector<bool> known_;
    mutable std::deque<std::string> longer_;  // never moves what it holds
};

// One part of a cursor move: `bytes` sent `times` times, or, where resendTo > 0, the cells
// of `row` from resendFrom up to resendTo sent again as they are.
struct MovePart {
    std::string_view bytes;
    int times = 0;
    int row = 0;
    int resendFrom = 0;
    int resendTo = 0;
    std::size_t size = 0;
};
struct CursorMove {
    std::array<MovePart, 3> parts{};
    int count = 0;
    std::size_t size = 0;
    bool full = false;      // to the place in one move
    bool restores = false;  // the saved cursor put back, with the attributes saved with it
    CursorMove& Then(const MovePart& part) {
        parts[count++] = part;
        size += part.size;
        return *this;
    }
};

class FrameEncoder {
  public:
    explicit FrameEncoder(TerminalCapabilities terminal);
    // The move table refers to the capabilities held here.
    FrameEncoder(const FrameEncoder&) = delete;
    FrameEncoder& operator=(const FrameEncoder&) = delete;

    // The terminal has shown that it repeats a glyph of several bytes too: from the next frame
    // on a run of box rules or blocks goes as one glyph and a repeat, where it has a repeat.
    void RepeatAnyGlyph() { terminal_.repeatsAnyGlyph = true; }
    // The terminal has shown that it keeps the cursor it saves apart from its alternate
    // screen's: from the next frame on a cell written at the same place frame after frame is
    // reached by putting the saved cursor back.
    void UseSavedCursor(std::string save, std::string restore) {
        terminal_.saveCursor = std::move(save);
        terminal_.restoreCursor = std::move(restore);
    }
    // What the terminal shows is no longer known (the start, a resize, a message drawn past
    // the encoder): the next frame clears the screen and draws everything. In a terminal wider
    // than the screen cells are not moved along a row, which would move them past its edge.
    void Invalidate(int terminalRows, int terminalColumns = kScreenColumns);
    // Appends the bytes from what the terminal shows now to `screen`; afterwards the terminal
    // is taken to show `screen`. A caller that keeps `bytes` needs no heap for most frames.
    void Encode(const Screen& screen, std::string& bytes);
    std::string Encode(const Screen& screen) {
        std::string bytes;
        Encode(screen, bytes);
        return bytes;
    }

    // How a cell looks on this terminal: the glyph in its byte, the colours in the low byte.
    // Cells of one look cannot be told apart (the foreground of a blank cannot be seen).
    using Look = std::uint32_t;
    static constexpr Look kUnknown = 0xFFFFFFFF;  // what the terminal shows there is not known
    using LookRows = std::array<std::array<Look, kScreenColumns>, kScreenRows>;
    // Rows top..bottom (from 0) moved by `shift` rows: up when positive, down when negative.
    struct Band {
        int top;
        int bottom;
        int shift;
        // Bits of wanted rows found to show all of what the terminal shows `shift` rows away.
        std::uint32_t rowsMovedWhole = 0;
    };

  private:
    // Everything the encoder believes of the terminal, copied to try two ways of drawing.
    struct State {
        LookRows shown;  // filled whole by the clear that starts the first frame
        bool valid = false;
        int row = -1;  // the cursor, -1 when not known; column 80: just past the right margin
        int column = -1;
        std::optional<Rendition> rendition;
        int lineDrawing = -1;  // the line-drawing set: 1 on, 0 off, -1 not known
        int cursorShown = -1;
        int regionTop = 0;  // the scrolling region; -1 for its bottom: the whole screen
        int regionBottom = -1;
        // The rows that may differ from the wanted screen; every other row is as wanted, so
        // the many passes of a frame look at these alone. Kept from frame to frame.
        std::array<bool, kScreenRows> mayDiffer{};
        // Where the terminal's saved cursor is, and what putting it back brings; row -1 where
        // no cursor was saved since the terminal was last known.
        struct Saved {
            int row = -1;
            int column = -1;
            Rendition rendition;
            int lineDrawing = -1;
            // Put back in this frame or the last: a cursor saved that pays is not moved away.
            bool used = false;
            bool usedBefore = false;
        } saved;
        // The cells (row * kScreenColumns + column) that this frame and the last one reached by
        // a full move (or from the saved cursor along its row) to write there: a place reached
        // so twice is likely to be reached again, and the cursor is saved there.
        struct FullMoves {
            std::array<int, 4> cells{};
            int count = 0;
            bool Has(int cell) const {
                return std::find(cells.begin(), cells.begin() + count, cell) !=
                       cells.begin() + count;
            }
            void Add(int cell) {
                if (count < static_cast<int>(cells.size()) && !Has(cell)) cells[count++] = cell;
            }
        };
        FullMoves fullMovesBefore;
        FullMoves fullMoves;
        bool savedThisFrame = false;
    };
    // Changed cells next to each other on one row, drawn in one go.
    struct Run {
        int row;
        int from;
        int to;  // the last one
    };
    // The bytes of a glyph on this terminal.
    struct GlyphBytes {
        std::array<char, 4> bytes{};
        std::uint8_t size = 0;
    };

    // frame_encoder.cpp: the frame as a whole and the cells.
    void ReadLooks(const Screen& screen, State& s);
    void ReadCells(int r, const Cell* row, int from, int to);
    // Where a changed row takes its looks from: a row as it was, and whether the cells that
    // differ from that row are read again.
    struct RowSource {
        int from = 0;
        bool readAgain = false;
    };
    RowSource SourceOf(const Cell* row, int r) const;
    void TakeRow(int r, const std::array<Cell, kScreenColumns>& cells,
                 const std::array<Look, kScreenColumns>& looks,
                 const std::array<std::uint8_t, kScreenColumns>& colours);
    void KeepRowsThatStillDiffer(State& s) const;
    // Whether some way of drawing the changes might take fewer than `bytes` bytes.
    bool FewerBytesToDrawThan(const State& s, std::size_t bytes) const;
    void ClearAll(State& s, std::string& bytes) const;
    void ResetRegion(State& s, std::string& bytes) const;
    // Where the cursor goes once the cells are drawn: the screen's cursor, or where the screen
    // parks it; nothing where it does neither.
    struct Place {
        int row;
        int column;
    };
    std::optional<Place> CursorPlace(const Screen& screen) const;
    // Draws `runs`, the changed runs of `s`; `then`, where given, is where the cursor goes next,
    // so that the ways of drawing them are weighed with the move there.
    void DrawChanges(State& s, std::vector<Run>& runs, std::string& bytes,
                     std::optional<Place> then = std::nullopt);
    // `fromSet`: the cell's glyph from the line-drawing set, where it has a letter there.
    // `save`: the cursor saved there, with the cell's attributes, before the glyph is written.
    void PutCell(State& s, int row, int column, std::string& bytes, bool fromSet = false,
                 bool save = false) const;
    // The attributes of the wanted cell at `row`, `column`, unless those in force show it.
    void SetColoursOf(State& s, int row, int column, std::string& bytes) const;
    // The attributes in force already show `look`.
    bool InForce(const State& s, Look look) const { return Shows(s.rendition, look); }
    bool Shows(const std::optional<Rendition>& rendition, Look look) const;
    // The bytes that change `rendition` into the attributes of the wanted cell at `row`,
    // `column`.
    std::size_t AttributesCost(const std::optional<Rendition>& rendition, int row,
                               int column) const;
    void AppendGlyph(Look look, std::string& bytes) const {
        const GlyphBytes& glyph = glyphBytes_[look >> 8];
        bytes.append(glyph.bytes.data(), glyph.size);
    }
    bool WantsLineDrawing(Look look) const {
        return terminal_.glyphs[look >> 8].kind == TerminalGlyph::Kind::LineDrawing;
    }
    // The glyph of `look` can be written with the line-drawing set as it stands.
    bool SetShows(const State& s, Look look) const {
        if (s.lineDrawing == 1 && LineDrawingLetter(look) != 0) return true;
        return s.lineDrawing == (WantsLineDrawing(look) ? 1 : 0);
    }
    char LineDrawingLetter(Look look) const { return lineDrawingLetters_[look >> 8]; }
    // An erase in the attributes that write the wanted blank at `row`, `column` leaves blanks
    // that look like it.
    bool ErasesTo(const State& s, int row, int column) const;
    // The cursor shown where the screen has it, or else moved to where the screen parks it.
    void PlaceCursor(State& s, const Screen& screen, std::string& bytes) const;
    // The rows of the screen that the terminal has; the others are never drawn.
    int RowsShown() const { return std::min(terminalRows_, kScreenRows); }
    // Only the part of a moved band that lies on the terminal, if that still moves a row.
    std::optional<Band> OnTerminal(std::optional<Band> band) const;
    const Rendition& RenditionOf(Look look) const { return renditions_[look & 0xFF]; }
    // frame_runs.cpp: which cells change, in which order, and how each run is written.
    // False where more than `most` cells changed: the runs are then found only in part.
    bool FindChangedRuns(const State& s, std::vector<Run>& runs,
                         int most = kScreenRows * kScreenColumns) const;
    void DrawCheapestFirst(State& s, std::vector<Run>& runs, std::string& bytes);
    // The cheapest first where there are few runs, else in the screen's order.
    void DrawInTurn(State& s, std::vector<Run>& runs, std::string& bytes);
    bool DrawWithStandIns(State& s, const std::vector<Run>& runs, std::string& bytes);
    bool MayStandIn(Look look) const;
    // `runs` cut where the attributes change; false where they change in none.
    bool SplitWhereAttributesChange(const std::vector<Run>& runs, std::vector<Run>& pieces) const;
    // The run cheapest to reach and start drawing, and the move there.
    std::size_t CheapestRun(const State& s, const std::vector<Run>& runs, CursorMove& move) const;
    // `move`, where given, is the cheapest move to the run's first cell.
    void DrawRun(State& s, Run run, std::string& bytes, const CursorMove* move = nullptr) const;
    void Repeated(State& s, int row, int column, int count, std::string& bytes,
                  bool fromSet = false) const;
    // After PutCell: the cells from `column` up to `to` that need no more than their glyphs.
    int PutAlike(State& s, int row, int column, int to, std::string& bytes) const;
    // Of `count` more of a glyph of `glyphSize` bytes from `column` on, how many go as one
    // repeat; 0 where none pays.
    int CellsRepeated(int column, int count, std::size_t glyphSize) const;
    // The bytes of a glyph written once and then `count` more times.
    std::size_t RunSize(int column, int count, std::size_t glyphSize) const;
    bool ErasesToRowEnd(const State& s, int row, int column) const;
    // The last column of the box lines of one look after another from `from` on, up to `to`.
    int BoxLinesEnd(int row, int from, int to) const;
    bool CheaperFromLineDrawing(const State& s, int row, int from, int end) const;
    // Whether cells were moved along a row; the changed runs must then be found again.
    bool ShiftRows(State& s, const std::vector<Run>& runs, std::string& bytes) const;
    bool ShiftRow(State& s, int row, std::string& bytes) const;
    void MoveAlong(State& s, int row, int first, int end, int by, std::string& bytes) const;
    // frame_moves.cpp: the cursor.
    CursorMove CheapestMove(const State& s, int row, int column) const;
    // The same to write the wanted cell at `row`, `column`, its attributes counted: the saved
    // cursor put back where that is cheaper, and from there along its row.
    CursorMove CheapestMoveToWrite(const State& s, int row, int column) const;
    // A full move to a run that a full move reached in the last frame too, or the saved cursor
    // put back there twice and moved along: the cursor is saved there as the run is written.
    // Noted for the next frame.
    bool SaveAtRun(State& s, const CursorMove& move, int row, int column) const;
    // Sends the cheapest move there; the cursor is then at `row`, `column`.
    void MoveCursor(State& s, int row, int column, std::string& bytes) const;
    // Sends `move`, which CheapestMove found from the cursor to `row`, `column`.
    void SendMove(State& s, const CursorMove& move, int row, int column, std::string& bytes) const;
    std::optional<MovePart> Vertical(const State& s, int row) const;
    // `rendition`: the attributes in force on the way, as cells sent again show them.
    std::optional<MovePart> Along(const State& s, int row, int from, int to,
                                  const std::optional<Rendition>& rendition) const;
    std::optional<MovePart> Resend(const State& s, int row, int from, int to,
                                   const std::optional<Rendition>& rendition) const;
    // moved_band.cpp: the scrolling region.
    // `s` is the state the terminal shows; it is the other one afterwards where the band scrolled.
    void DrawShortestWay(State& s, const Band& band, const Screen& screen, std::string& bytes);
    void DrawBeforeScroll(State& s, const Band& band, std::string& bytes);
    void ScrollBand(State& s, const Band& band, std::string& bytes) const;
    void EndRegion(State& s, std::string& bytes) const;

    TerminalCapabilities terminal_;
    MoveTable moves_;
    // The line-drawing set may be chosen for the glyphs of lineDrawingLetters_.
    bool setOnOffer_;
    std::array<GlyphBytes, 256> glyphBytes_{};
    // For each screen byte, its letter in the line-drawing set where the encoder may choose
    // that set instead of the glyph's own bytes; 0 for every other.
    std::array<char, 256> lineDrawingLetters_{};
    // The look of every colour and blink a cell can have, worked out once; the low byte of a
    // look indexes it.
    std::array<Rendition, 256> renditions_{};
    // For a blank, the first colours of its background that look the same.
    std::array<std::uint8_t, 256> blankColours_{};
    std::array<bool, 256> blankGlyph_{};
    int terminalRows_ = kScreenRows;
    int terminalColumns_ = kScreenColumns;
    LookRows wanted_{};  // the screen being encoded, in looks
    // And the colours of its cells, which a blank is written in where the attributes change.
    std::array<std::array<std::uint8_t, kScreenColumns>, kScreenRows> wantedColours_{};
    // The cells those were read from.
    std::array<std::array<Cell, kScreenColumns>, kScreenRows> readCells_{};
    bool looksRead_ = false;
    // The rows as they were read, kept for rows that take each other's looks; made the first
    // time two do.
    struct RowLooks {
        std::array<Cell, kScreenColumns> cells;
        std::array<Look, kScreenColumns> looks;
        std::array<std::uint8_t, kScreenColumns> colours;
    };
    std::unique_ptr<std::array<RowLooks, kScreenRows>> before_;
    // What the terminal shows is states_[shown_]; the other is where a frame tries a second
    // way of drawing, and is what the terminal shows once that way is sent.
    std::array<State, 2> states_;
    int shown_ = 0;
    // Kept from frame to frame, so that their room is made only once.
    std::vector<Run> runs_;
    std::vector<Run> pieces_;
    std::string piecesDrawn_;
    State piecesState_;
    // A cell drawn first in the attributes next to it, and what it is wanted as.
    struct StandIn {
        int row;
        int column;
        Look look;
        std::uint8_t colours;
    };
    std::vector<StandIn> standIns_;
    std::vector<Run> standInRuns_;
    std::string otherDrawn_;
    State otherState_;
    std::string drawn_;
    std::string scrolled_;
    // The wanted rows of a band kept while they want other cells, as they are before its scroll.
    LookRows wantedAfterScroll_;
    std::array<std::array<std::uint8_t, kScreenColumns>, kScreenRows> coloursAfterScroll_;
};

// Where a row of cells (or looks) may differ from another, compared a block at a time as memory:
// most rows that changed changed in a cell or two. Calls `visit(column)` for each block
// that differs, with the block's first and past-the-last columns.
template <typename RowA, typename RowB, typename Visit>
void ForEachDifferingBlock(const RowA& a, const RowB& b, Visit visit) {
    constexpr int kBlock = 16;
    static_assert(kScreenColumns % kBlock == 0);
    for (int from = 0; from < kScreenColumns; from += kBlock) {
        if (std::memcmp(&a[from], &b[from], kBlock * sizeof a[0]) != 0) visit(from, from + kBlock);
    }
}

// With no more changed cells than this, moving a band saves none: most frames change a few,
// and then there is no band to look for.
int MostChangedCellsNoBandSaves();
// The band whose moving saves the most cells, if moving one saves any; every row not in
// `mayDiffer` shows what is wanted.
std::optional<FrameEncoder::Band> FindMovedBand(const FrameEncoder::LookRows& shown,
                                                const FrameEncoder::LookRows& wanted,
                                                const std::array<bool, kScreenRows>& mayDiffer);

}  // namespace quilm

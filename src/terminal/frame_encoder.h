// Turns each new virtual screen into the bytes that make the terminal show it, knowing what the
// terminal shows already: only changed cells, attribute changes as deltas, the cheapest cursor
// moves, and a scrolling region where a band of rows has moved. No I/O.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/rendition.h"
#include "terminal/terminal_capabilities.h"

namespace quilm {

class FrameEncoder {
  public:
    explicit FrameEncoder(TerminalCapabilities terminal);

    // What the terminal shows is no longer known (the start, a resize, a message drawn past
    // the encoder): the next frame clears the screen and draws everything.
    void Invalidate(int terminalRows);
    // The bytes from what the terminal shows now to `screen`; afterwards the terminal is
    // taken to show `screen`.
    std::string Encode(const Screen& screen);

    struct Shown {
        Cell cell;
        bool known = false;
    };
    using ShownRows = std::array<std::array<Shown, kScreenColumns>, kScreenRows>;
    // Rows top..bottom (from 0) moved by `shift` rows: up when positive, down when negative.
    struct Band {
        int top;
        int bottom;
        int shift;
    };

  private:
    // Everything the encoder believes of the terminal, copied to try two ways of drawing.
    struct State {
        ShownRows shown{};
        bool valid = false;
        int row = -1;  // the cursor, -1 when not known; column 80: just past the right margin
        int column = -1;
        std::optional<Rendition> rendition;
        int lineDrawing = -1;  // the line-drawing set: 1 on, 0 off, -1 not known
        int cursorShown = -1;
        int regionBottom = -1;  // the last row of a scrolling region still set, or -1
    };

    std::string ClearAll(State& s) const;
    std::string ScrollBand(State& s, const Band& band) const;
    std::string EndRegion(State& s) const;
    std::string DrawChanges(State& s, const Screen& screen) const;
    std::string PutCell(State& s, int row, int column, const Cell& cell) const;
    std::string MoveTo(const State& s, int row, int column, const Screen& screen) const;
    std::optional<std::string> Along(const State& s, int row, int from, int to,
                                     const Screen& screen) const;
    std::optional<std::string> Resend(const State& s, int row, int from, int to,
                                      const Screen& screen) const;
    std::string GlyphBytes(const Cell& cell) const;
    bool WantsLineDrawing(const Cell& cell) const;
    std::string ShowCursor(State& s, const Screen& screen) const;
    const Rendition& RenditionFor(const Cell& cell) const {
        return renditions_[(cell.foreground & 15) | (cell.background & 7) << 4 | cell.blink << 7];
    }

    TerminalCapabilities terminal_;
    // The look of every colour and blink a cell can have, worked out once.
    std::array<Rendition, 256> renditions_{};
    int terminalRows_ = kScreenRows;
    State state_;
};

// The band whose moving saves the most cells, if moving one saves any.
std::optional<FrameEncoder::Band> FindMovedBand(const FrameEncoder::ShownRows& shown,
                                                const Screen& screen);

}  // namespace quilm

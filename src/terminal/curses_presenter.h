// Shows the virtual screen on the real terminal through curses, sending only the cells that
// changed since the last time, and gives the terminal back at the end.
#pragma once

#include <termios.h>

#include <array>
#include <stdexcept>
#include <string>

#include "console/screen.h"
#include "terminal/cell_style.h"
#include "terminal/glyph_choice.h"
#include "terminal/presenter.h"

struct screen;  // curses' SCREEN, kept out of this header with all of curses' macros

namespace quilm {

struct TerminalUnusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class CursesPresenter final : public Presenter {
  public:
    // Takes over the terminal of stdin and stdout: full screen, raw bytes, no echo, no cursor.
    CursesPresenter();
    ~CursesPresenter() { Close(); }
    CursesPresenter(const CursesPresenter&) = delete;
    CursesPresenter& operator=(const CursesPresenter&) = delete;

    // Gives the terminal back as it was found (modes, cursor, colours, the user's screen).
    // Safe to call more than once.
    void Close();
    void Present(const Screen& screen) override;
    void Resize() override;
    bool TooSmall() const override { return tooSmall_; }

  private:
    void SetInputModes();
    void PrepareColours();
    void PrepareGlyphs();
    void DrawCell(int row, int column, const Cell& cell);
    void ShowCursor(const Screen& screen);
    void ShowSizeMessage();

    termios saved_{};
    struct screen* terminal_ = nullptr;
    bool open_ = false;
    bool unicode_ = false;
    ColourDepth depth_ = ColourDepth::None;
    std::array<TerminalGlyph, 256> glyphs_{};
    bool tooSmall_ = false;
    bool messageShown_ = false;
    // What the terminal shows, to send only what changed; not valid after a resize.
    std::array<std::array<Cell, kScreenColumns>, kScreenRows> shown_{};
    bool shownValid_ = false;
};

}  // namespace quilm

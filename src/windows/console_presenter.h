// Shows the screen in the console: only the rows that changed since the last frame, and the
// size message while the console's window cannot show a row that holds a character.
#pragma once

#include <windows.h>

#include <optional>

#include "console/screen.h"
#include "windows/console_frame.h"

namespace quilm {

class ConsolePresenter {
  public:
    explicit ConsolePresenter(HANDLE output) : output_(output) {}

    void Present(const Screen& screen);
    // The window changed: everything is drawn again at the next frame.
    void Resize() { shown_.reset(); }
    bool TooSmall() const { return tooSmall_; }

  private:
    void ShowSizeMessage(int rows, int columns, int neededRows);
    void WriteRow(int row, const ConsoleRow& cells);
    void PlaceCursor(const Screen& screen);

    HANDLE output_;
    std::optional<ConsoleFrame> shown_;  // none: the console shows something else
    bool tooSmall_ = false;
    int rowsShown_ = kScreenRows;  // the rows of the window the last frame was written for
};

}  // namespace quilm

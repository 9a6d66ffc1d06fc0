// From the screen's cells to the console's.
#include "windows/console_frame.h"

#include "console/cp437.h"

namespace quilm {

WORD AttributeOf(const Cell& cell) {
    const WORD blink = cell.blink ? BACKGROUND_INTENSITY : 0;
    return static_cast<WORD>((cell.foreground & 15) | ((cell.background & 7) << 4) | blink);
}

ConsoleFrame FrameOf(const Screen& screen) {
    ConsoleFrame frame{};
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const Cell& cell = screen.At(row, column);
            CHAR_INFO& shown = frame[row - 1][column - 1];
            // Every glyph of code page 437 lies in the Basic Multilingual Plane.
            shown.Char.UnicodeChar = static_cast<WCHAR>(GlyphOf(cell.character));
            shown.Attributes = AttributeOf(cell);
        }
    }
    return frame;
}

}  // namespace quilm

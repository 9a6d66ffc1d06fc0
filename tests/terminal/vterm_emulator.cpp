/*
 * Wraps one libvterm instance, created in the constructor and freed in the destructor. Bytes go in
 * through Feed, and libvterm keeps all the screen and cursor state. The readers ask it afresh on
 * each call and turn its cells into the project's own colours and attributes.
 */
#include "vterm_emulator.h"

#include <vterm.h>

namespace quilm::test {
namespace {

TerminalColour ColourOf(const VTermColor& colour, bool foreground) {
    // Must come first: a default colour is marked by a flag beside its indexed or RGB kind, so it
    // would otherwise pass for an ordinary colour.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
        return kOwnColour;
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    return ExactColour(static_cast<std::uint32_t>(colour.rgb.red) << 16 |
                       static_cast<std::uint32_t>(colour.rgb.green) << 8 | colour.rgb.blue);
}

}  // namespace

VtermEmulator::VtermEmulator(int rows, int columns, bool utf8) : vterm_(vterm_new(rows, columns)) {
    vterm_set_utf8(vterm_, utf8 ? 1 : 0);
    screen_ = vterm_obtain_screen(vterm_);
    // A hard reset, which sets up the screen before the first bytes arrive.
    vterm_screen_reset(screen_, 1);
}

VtermEmulator::~VtermEmulator() {
    // Frees screen_ too, which belongs to the instance.
    vterm_free(vterm_);
}

void VtermEmulator::Feed(std::string_view bytes) {
    vterm_input_write(vterm_, bytes.data(), bytes.size());
}

EmulatedCell VtermEmulator::At(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    EmulatedCell shown;
    // An empty cell holds 0 and is shown as a space; of a combined character only the first code
    // point is kept.
    shown.character = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    shown.rendition.foreground = ColourOf(cell.fg, true);
    shown.rendition.background = ColourOf(cell.bg, false);
    shown.rendition.bold = cell.attrs.bold != 0;
    shown.rendition.blink = cell.attrs.blink != 0;
    shown.rendition.reverse = cell.attrs.reverse != 0;
    return shown;
}

int VtermEmulator::CursorRow() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position.row;
}

int VtermEmulator::CursorColumn() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position.col;
}

}  // namespace quilm::test

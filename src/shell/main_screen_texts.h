// The fixed texts of the main screen, in one place.
#pragma once

#include <array>

#include "console/cp437.h"
#include "console/screen.h"
#include "console/text.h"

namespace quilm {

inline const Text& StatusText() {
    static const Text text = FromUtf8(
        " F1  Help         Line      │     QUILMANDER !     │                            ");
    return text;
}

inline const Text& MenuText() {
    static const Text text =
        "  New  Open  Edit  Insert  Delete  Move  Copy  Blank  Print  Save  Setup  Quit  ";
    return text;
}

// The frame around the list window, the whole width of the screen.
inline const BoxFrame& MainFrame() {
    static const BoxFrame frame = BoxFrameOfWidth(kScreenColumns);
    return frame;
}

struct HotLetter {
    int column;
    char letter;
};

// Each letter is the one already at its column of the menu text; Setup is marked by its "t".
inline constexpr std::array<HotLetter, 12> HotLetters = {{
    {3, 'N'},
    {8, 'O'},
    {14, 'E'},
    {20, 'I'},
    {28, 'D'},
    {36, 'M'},
    {42, 'C'},
    {48, 'B'},
    {55, 'P'},
    {62, 'S'},
    {70, 't'},
    {75, 'Q'},
}};

}  // namespace quilm

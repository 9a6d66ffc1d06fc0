// The fixed texts of the main screen, in one place.
#pragma once

#include <array>

#include "console/cp437.h"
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

inline const Text& FrameTop() {
    static const Text text = FromUtf8("┌") + Text(78, '\xC4') + FromUtf8("┐");
    return text;
}

inline const Text& FrameBottom() {
    static const Text text = FromUtf8("└") + Text(78, '\xC4') + FromUtf8("┘");
    return text;
}

inline const Text& FrameSide() {
    static const Text text = FromUtf8("│");
    return text;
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

inline constexpr char kMarkerCharacter = 16;  // ► in code page 437

}  // namespace quilm

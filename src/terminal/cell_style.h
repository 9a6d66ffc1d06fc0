// The colours of a cell as a terminal shows them: a colour pair plus bold, reverse and blink.
#pragma once

#include "console/screen.h"

namespace quilm {

enum class ColourDepth {
    None,     // a monochrome terminal: light backgrounds become reverse video
    Eight,    // eight colours: the bright foregrounds 8-15 are drawn bold
    Sixteen,  // the whole palette
};

struct CellStyle {
    short pair;
    bool bold;
    bool reverse;
    bool blink;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Pair 0 is light grey on black, which lets eight colours fit the 64
// pairs of a terminal such as the Linux console; the pairs to set up are 1..HighestPair.
inline constexpr short kLightGreyOnBlackPair = 0;
int HighestPair(ColourDepth depth);
struct PairColours {
    short foreground;  // terminal colour numbers (0 black, 1 red, 2 green, 4 blue ...)
    short background;
};
PairColours ColoursOfPair(short pair, ColourDepth depth);

CellStyle StyleOf(const Cell& cell, ColourDepth depth);

// The terminal colour number of palette colour 0-15 (palette 1 is blue, terminal 1 is red).
short TerminalColourOf(int paletteColour);

}  // namespace quilm

// Palette colours to terminal colour pairs, for sixteen, eight or no colours.
#include "terminal/cell_style.h"

#include <array>

namespace quilm {
namespace {

// Palette order: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr std::array<short, 8> kTerminalColours = {0, 4, 2, 6, 1, 5, 3, 7};

int ForegroundsOf(ColourDepth depth) {
    return depth == ColourDepth::Sixteen ? 16 : 8;
}

// Pairs are numbered background * foregrounds + foreground, except that light grey on black
// (number 7) and black on black (number 0) trade places.
constexpr int kSwapped = 7;
short Swap(int number) {
    return static_cast<short>(number == kSwapped ? 0 : number == 0 ? kSwapped : number);
}

}  // namespace

short TerminalColourOf(int paletteColour) {
    return static_cast<short>(kTerminalColours[paletteColour & 7] + (paletteColour & 8));
}

int HighestPair(ColourDepth depth) {
    return depth == ColourDepth::None ? 0 : ForegroundsOf(depth) * 8 - 1;
}

PairColours ColoursOfPair(short pair, ColourDepth depth) {
    const int foregrounds = ForegroundsOf(depth);
    const int number = Swap(pair);
    return {TerminalColourOf(number % foregrounds), TerminalColourOf(number / foregrounds)};
}

CellStyle StyleOf(const Cell& cell, ColourDepth depth) {
    const int foreground = cell.foreground & 15;
    const int background = cell.background & 7;
    const bool bright = foreground >= 8;
    switch (depth) {
        case ColourDepth::Sixteen:
            return {Swap(background * 16 + foreground), false, false, cell.blink};
        case ColourDepth::Eight:
            return {Swap(background * 8 + (foreground & 7)), bright, false, cell.blink};
        case ColourDepth::None:
            break;
    }
    // Without colour, dark text on a coloured background (the menu bar, the boxes) stays
    // readable only in reverse video.
    const bool reverse = background == 7 || (background != 0 && (foreground & 7) == 0);
    return {kLightGreyOnBlackPair, bright, reverse, cell.blink};
}

}  // namespace quilm

// The look of each palette colour at each colour depth, and attribute changes: on an ANSI
// terminal one sequence with just the parts that changed, elsewhere the terminal's own strings,
// from a reset whenever something must be turned off.
#include "terminal/rendition.h"

#include <array>
#include <vector>

namespace quilm {
namespace {

// Palette order: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr std::array<TerminalColour, 8> kTerminalOrder = {0, 4, 2, 6, 1, 5, 3, 7};

// The terminal's own colour for palette colour 0-15 (palette 1 is blue, terminal 1 is red).
TerminalColour TerminalColourOf(int paletteColour) {
    return kTerminalOrder[paletteColour & 7] + (paletteColour & 8);
}

// Entries 16-231 of a 256-colour terminal are a 6x6x6 cube of these levels, 232-255 greys.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kFirstCube = 16;
constexpr int kFirstGrey = 232;

constexpr std::uint32_t RgbOfIndexed(int index) {
    if (index >= kFirstGrey)
        return static_cast<std::uint32_t>(8 + 10 * (index - kFirstGrey)) * 0x010101;
    const int n = index - kFirstCube;
    return static_cast<std::uint32_t>(kCubeLevels[n / 36] << 16 | kCubeLevels[n / 6 % 6] << 8 |
                                      kCubeLevels[n % 6]);
}

constexpr int DistanceOf(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

// Entries 0-15 are left out: they are the terminal's own colours, whatever its theme made them.
constexpr TerminalColour NearestIndexed(std::uint32_t rgb) {
    int best = kFirstCube;
    for (int index = kFirstCube + 1; index < 256; ++index) {
        if (DistanceOf(RgbOfIndexed(index), rgb) < DistanceOf(RgbOfIndexed(best), rgb))
            best = index;
    }
    return best;
}

constexpr std::array<TerminalColour, 16> kIndexedPalette = [] {
    std::array<TerminalColour, 16> colours{};
    for (std::size_t pc = 0; pc < colours.size(); ++pc)
        colours[pc] = NearestIndexed(kPcPalette[pc]);
    return colours;
}();

TerminalColour ColourOf(int paletteColour, ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Indexed256:
            return kIndexedPalette[paletteColour];
        case ColourDepth::Direct:
            return ExactColour(kPcPalette[paletteColour]);
        default:
            return TerminalColourOf(paletteColour);
    }
}

// SGR numbers from `base` (30 for the foreground, 40 for the background).
void AddColour(std::vector<int>& numbers, TerminalColour colour, int base) {
    if (colour == kOwnColour) {
        numbers.push_back(base + 9);
    } else if (colour & kExact) {
        numbers.insert(numbers.end(),
                       {base + 8, 2, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF});
    } else if (colour < 8) {
        numbers.push_back(base + colour);
    } else if (colour < 16) {
        numbers.push_back(base + 60 + colour - 8);
    } else {
        numbers.insert(numbers.end(), {base + 8, 5, colour});
    }
}

// Everything `to` has, as if from all attributes off and the terminal's own colours.
std::vector<int> WholeNumbers(const Rendition& to) {
    std::vector<int> numbers = {0};
    if (to.bold) numbers.push_back(1);
    if (to.blink) numbers.push_back(5);
    if (to.reverse) numbers.push_back(7);
    if (to.foreground != kOwnColour) AddColour(numbers, to.foreground, 30);
    if (to.background != kOwnColour) AddColour(numbers, to.background, 40);
    return numbers;
}

std::vector<int> DeltaNumbers(const Rendition& from, const Rendition& to) {
    std::vector<int> numbers;
    if (from.bold != to.bold) numbers.push_back(to.bold ? 1 : 22);
    if (from.blink != to.blink) numbers.push_back(to.blink ? 5 : 25);
    if (from.reverse != to.reverse) numbers.push_back(to.reverse ? 7 : 27);
    if (from.foreground != to.foreground) AddColour(numbers, to.foreground, 30);
    if (from.background != to.background) AddColour(numbers, to.background, 40);
    return numbers;
}

std::string Sequence(const std::vector<int>& numbers) {
    if (numbers.empty()) return "";
    std::string bytes = "\x1b[";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) bytes += ';';
        // A lone 0 is the same as nothing at all.
        if (!(numbers.size() == 1 && numbers[i] == 0)) bytes += std::to_string(numbers[i]);
    }
    return bytes + "m";
}

std::string AnsiChange(const std::optional<Rendition>& from, const Rendition& to) {
    const std::string whole = Sequence(WholeNumbers(to));
    if (!from) return whole;
    const std::string delta = Sequence(DeltaNumbers(*from, to));
    return delta.size() <= whole.size() ? delta : whole;
}

// The terminal's string for `colour`, or "" when it has none.
std::string ColourString(TerminalColour colour, const TerminalCapabilities::Number& indexed,
                         const TerminalCapabilities::Number& exact) {
    if (colour & kExact) return exact ? exact(colour & 0xFFFFFF) : "";
    return indexed ? indexed(colour) : "";
}

// Only what is turned on, and the colours that differ; `from` is the look after any reset.
std::string Additions(const Rendition& from, const Rendition& to, const TerminalCapabilities& t) {
    std::string bytes;
    if (to.bold && !from.bold) bytes += t.bold;
    if (to.blink && !from.blink) bytes += t.blink;
    if (to.reverse && !from.reverse) bytes += t.reverse;
    if (to.foreground != kOwnColour && to.foreground != from.foreground)
        bytes += ColourString(to.foreground, t.foreground, t.exactForeground);
    if (to.background != kOwnColour && to.background != from.background)
        bytes += ColourString(to.background, t.background, t.exactBackground);
    return bytes;
}

std::string TerminfoChange(const std::optional<Rendition>& from, const Rendition& to,
                           const TerminalCapabilities& t) {
    const bool turnsOff = !from || (from->bold && !to.bold) || (from->blink && !to.blink) ||
                          (from->reverse && !to.reverse) ||
                          (from->foreground != kOwnColour && to.foreground == kOwnColour) ||
                          (from->background != kOwnColour && to.background == kOwnColour);
    if (turnsOff) return t.plain + Additions(Rendition{}, to, t);
    return Additions(*from, to, t);
}

}  // namespace

Rendition RenditionOf(const Cell& cell, ColourDepth depth) {
    const int foreground = cell.foreground & 15;
    const int background = cell.background & 7;
    Rendition rendition{.blink = cell.blink};
    if (depth == ColourDepth::None) {
        // Without colour, dark text on a coloured background (the menu bar, the boxes) stays
        // readable only in reverse video.
        rendition.bold = foreground >= 8;
        rendition.reverse = background == 7 || (background != 0 && (foreground & 7) == 0);
        return rendition;
    }
    rendition.bold = depth == ColourDepth::Eight && foreground >= 8;
    rendition.foreground = ColourOf(rendition.bold ? foreground & 7 : foreground, depth);
    rendition.background = ColourOf(background, depth);
    return rendition;
}

std::string ChangeRendition(const std::optional<Rendition>& from, const Rendition& to,
                            const TerminalCapabilities& terminal) {
    if (from && *from == to) return "";
    return terminal.ansiAttributes ? AnsiChange(from, to) : TerminfoChange(from, to, terminal);
}

}  // namespace quilm

// The look of each palette colour at each colour depth, and attribute changes: on an ANSI
// terminal one sequence with just the parts that changed, elsewhere the terminal's own strings,
// from a reset whenever something must be turned off.
#include "terminal/rendition.h"

#include <array>
#include <initializer_list>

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

// The numbers of one "\e[...m", held without the heap: a frame weighs many of these.
class SgrNumbers {
  public:
    void Add(int number) { numbers_[count_++] = number; }
    void Add(std::initializer_list<int> numbers) {
        for (int number : numbers) Add(number);
    }
    bool Empty() const { return count_ == 0; }

    // The sequence, or nothing when there are no numbers; a lone 0 is the same as nothing.
    std::size_t Size() const {
        if (count_ == 0) return 0;
        std::size_t size = 3 + static_cast<std::size_t>(count_ - 1);  // ESC [ ... m and the ;
        if (count_ == 1 && numbers_[0] == 0) return size;
        for (int i = 0; i < count_; ++i) size += numbers_[i] >= 100 ? 3 : numbers_[i] >= 10 ? 2 : 1;
        return size;
    }
    void AppendTo(std::string& bytes) const {
        if (count_ == 0) return;
        bytes += "\x1b[";
        for (int i = 0; i < count_; ++i) {
            if (i > 0) bytes += ';';
            if (!(count_ == 1 && numbers_[i] == 0)) AppendNumber(numbers_[i], bytes);
        }
        bytes += 'm';
    }

  private:
    static void AppendNumber(int number, std::string& bytes) {
        char digits[4];
        int length = 0;
        do {
            digits[length++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number > 0);
        while (length > 0) bytes += digits[--length];
    }

    // 0, bold, blink, reverse and two exact colours of five numbers each.
    std::array<int, 14> numbers_{};
    int count_ = 0;
};

// SGR numbers from `base` (30 for the foreground, 40 for the background).
void AddColour(SgrNumbers& numbers, TerminalColour colour, int base) {
    if (colour == kOwnColour) {
        numbers.Add(base + 9);
    } else if (colour & kExact) {
        numbers.Add({base + 8, 2, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF});
    } else if (colour < 8) {
        numbers.Add(base + colour);
    } else if (colour < 16) {
        numbers.Add(base + 60 + colour - 8);
    } else {
        numbers.Add({base + 8, 5, colour});
    }
}

// Everything `to` has, as if from all attributes off and the terminal's own colours.
SgrNumbers WholeNumbers(const Rendition& to) {
    SgrNumbers numbers;
    numbers.Add(0);
    if (to.bold) numbers.Add(1);
    if (to.blink) numbers.Add(5);
    if (to.reverse) numbers.Add(7);
    if (to.foreground != kOwnColour) AddColour(numbers, to.foreground, 30);
    if (to.background != kOwnColour) AddColour(numbers, to.background, 40);
    return numbers;
}

SgrNumbers DeltaNumbers(const Rendition& from, const Rendition& to) {
    SgrNumbers numbers;
    if (from.bold != to.bold) numbers.Add(to.bold ? 1 : 22);
    if (from.blink != to.blink) numbers.Add(to.blink ? 5 : 25);
    if (from.reverse != to.reverse) numbers.Add(to.reverse ? 7 : 27);
    if (from.foreground != to.foreground) AddColour(numbers, to.foreground, 30);
    if (from.background != to.background) AddColour(numbers, to.background, 40);
    return numbers;
}

// The shorter of the delta and the whole sequence.
SgrNumbers AnsiChange(const std::optional<Rendition>& from, const Rendition& to) {
    SgrNumbers whole = WholeNumbers(to);
    if (!from) return whole;
    SgrNumbers delta = DeltaNumbers(*from, to);
    return delta.Size() <= whole.Size() ? delta : whole;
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
    std::string bytes;
    AppendRenditionChange(from, to, terminal, bytes);
    return bytes;
}

void AppendRenditionChange(const std::optional<Rendition>& from, const Rendition& to,
                           const TerminalCapabilities& terminal, std::string& bytes) {
    if (from && *from == to) return;
    if (terminal.ansiAttributes)
        AnsiChange(from, to).AppendTo(bytes);
    else
        bytes += TerminfoChange(from, to, terminal);
}

std::size_t RenditionChangeSize(const std::optional<Rendition>& from, const Rendition& to,
                                const TerminalCapabilities& terminal) {
    if (from && *from == to) return 0;
    return terminal.ansiAttributes ? AnsiChange(from, to).Size()
                                   : TerminfoChange(from, to, terminal).size();
}

}  // namespace quilm

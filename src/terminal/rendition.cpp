// Attribute changes: on an ANSI terminal one sequence with just the parts that changed,
// elsewhere the terminal's own strings, from a reset whenever something must be turned off.
#include "terminal/rendition.h"

#include <vector>

namespace quilm {
namespace {

void AddColour(std::vector<int>& numbers, short colour, int base, int brightBase, int own) {
    if (colour < 0)
        numbers.push_back(own);
    else if (colour < 8)
        numbers.push_back(base + colour);
    else
        numbers.push_back(brightBase + colour - 8);
}

// Everything `to` has, as if from all attributes off and the terminal's own colours.
std::vector<int> WholeNumbers(const Rendition& to) {
    std::vector<int> numbers = {0};
    if (to.bold) numbers.push_back(1);
    if (to.blink) numbers.push_back(5);
    if (to.reverse) numbers.push_back(7);
    if (to.foreground >= 0) AddColour(numbers, to.foreground, 30, 90, 39);
    if (to.background >= 0) AddColour(numbers, to.background, 40, 100, 49);
    return numbers;
}

std::vector<int> DeltaNumbers(const Rendition& from, const Rendition& to) {
    std::vector<int> numbers;
    if (from.bold != to.bold) numbers.push_back(to.bold ? 1 : 22);
    if (from.blink != to.blink) numbers.push_back(to.blink ? 5 : 25);
    if (from.reverse != to.reverse) numbers.push_back(to.reverse ? 7 : 27);
    if (from.foreground != to.foreground) AddColour(numbers, to.foreground, 30, 90, 39);
    if (from.background != to.background) AddColour(numbers, to.background, 40, 100, 49);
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

// Only what is turned on, and the colours that differ; `from` is the look after any reset.
std::string Additions(const Rendition& from, const Rendition& to, const TerminalCapabilities& t) {
    std::string bytes;
    if (to.bold && !from.bold) bytes += t.bold;
    if (to.blink && !from.blink) bytes += t.blink;
    if (to.reverse && !from.reverse) bytes += t.reverse;
    if (to.foreground >= 0 && to.foreground != from.foreground && t.foreground)
        bytes += t.foreground(to.foreground);
    if (to.background >= 0 && to.background != from.background && t.background)
        bytes += t.background(to.background);
    return bytes;
}

std::string TerminfoChange(const std::optional<Rendition>& from, const Rendition& to,
                           const TerminalCapabilities& t) {
    const bool turnsOff = !from || (from->bold && !to.bold) || (from->blink && !to.blink) ||
                          (from->reverse && !to.reverse) ||
                          (from->foreground >= 0 && to.foreground < 0) ||
                          (from->background >= 0 && to.background < 0);
    if (turnsOff) return t.plain + Additions(Rendition{}, to, t);
    return Additions(*from, to, t);
}

}  // namespace

Rendition RenditionOf(const Cell& cell, ColourDepth depth) {
    const CellStyle style = StyleOf(cell, depth);
    Rendition rendition;
    rendition.bold = style.bold;
    rendition.blink = style.blink;
    rendition.reverse = style.reverse;
    if (depth != ColourDepth::None) {
        const PairColours colours = ColoursOfPair(style.pair, depth);
        rendition.foreground = colours.foreground;
        rendition.background = colours.background;
    }
    return rendition;
}

std::string ChangeRendition(const std::optional<Rendition>& from, const Rendition& to,
                            const TerminalCapabilities& terminal) {
    if (from && *from == to) return "";
    return terminal.ansiAttributes ? AnsiChange(from, to) : TerminfoChange(from, to, terminal);
}

}  // namespace quilm

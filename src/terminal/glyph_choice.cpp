// The stand-ins for terminals without Unicode: boxes from the line-drawing set, letters
// without their accents, and a look-alike for every other glyph.
#include "terminal/glyph_choice.h"

#include <string_view>

#include "console/cp437.h"

namespace quilm {
namespace {

// Codes 0-31 (☺ ☻ ♥ ... ▲ ▼), then 128-255, in code page 437 order.
constexpr std::string_view kLowStandIns = " oo****.#o#mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_##\""
    "aBGpSsutFOOd8fen"
    "=+><||/~o..vn2# ";
static_assert(kLowStandIns.size() == 32 && kHighStandIns.size() == 128);
constexpr char kHouseStandIn = '^';  // 127 ⌂

struct LineDrawing {
    std::uint8_t code;
    char letter;
};

// The single box lines, which the line-drawing set has themselves.
// clang-format off
constexpr LineDrawing kSameLines[] = {
    {179, 'x'}, {196, 'q'}, {218, 'l'}, {191, 'k'}, {192, 'm'}, {217, 'j'},
    {195, 't'}, {180, 'u'}, {194, 'w'}, {193, 'v'}, {197, 'n'},
};

// Look-alikes: double lines become single ones, as the set has only one kind of line.
constexpr LineDrawing kLineDrawings[] = {
    {186, 'x'}, {205, 'q'},
    {201, 'l'}, {213, 'l'}, {214, 'l'}, {187, 'k'}, {184, 'k'}, {183, 'k'},
    {200, 'm'}, {212, 'm'}, {211, 'm'}, {188, 'j'}, {190, 'j'}, {189, 'j'},
    {204, 't'}, {198, 't'}, {199, 't'}, {185, 'u'}, {181, 'u'}, {182, 'u'},
    {203, 'w'}, {209, 'w'}, {210, 'w'}, {202, 'v'}, {207, 'v'}, {208, 'v'},
    {206, 'n'}, {216, 'n'}, {215, 'n'},
    {176, 'a'}, {177, 'a'}, {178, 'a'}, {219, '0'}, {221, '0'}, {222, '0'}, {254, '0'},
    {223, 'o'}, {220, 's'},  // the upper and lower half blocks as the top and bottom scan lines
    {248, 'f'}, {241, 'g'}, {243, 'y'}, {242, 'z'}, {227, '{'}, {156, '}'}, {249, '~'},
    {250, '~'}, {4, '`'}, {7, '~'},
    {16, '+'}, {26, '+'}, {17, ','}, {27, ','}, {24, '-'}, {30, '-'}, {25, '.'}, {31, '.'},
};
// clang-format on

}  // namespace

char AsciiStandIn(std::uint8_t code) {
    if (code < 32) return kLowStandIns[code];
    if (code < 127) return static_cast<char>(code);
    if (code == 127) return kHouseStandIn;
    return kHighStandIns[code - 128];
}

char SameInLineDrawing(std::uint8_t code) {
    for (const LineDrawing& d : kSameLines) {
        if (d.code == code) return d.letter;
    }
    return 0;
}

TerminalGlyph ChooseGlyph(std::uint8_t code, bool unicodeTerminal) {
    if (unicodeTerminal) return {TerminalGlyph::Kind::Unicode, GlyphOf(code)};
    if (const char letter = SameInLineDrawing(code); letter != 0)
        return {TerminalGlyph::Kind::LineDrawing, static_cast<char32_t>(letter)};
    for (const LineDrawing& d : kLineDrawings) {
        if (d.code == code)
            return {TerminalGlyph::Kind::LineDrawing, static_cast<char32_t>(d.letter)};
    }
    return {TerminalGlyph::Kind::Ascii, static_cast<char32_t>(AsciiStandIn(code))};
}

}  // namespace quilm

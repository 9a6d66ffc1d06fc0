// Code page 437: the glyph of every screen byte, and the byte of every glyph.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/text.h"

namespace quilm {

// The code page 437 bytes of the glyphs the screens draw by name.
inline constexpr char kRightTriangle = '\x10';  // ►
inline constexpr char kHorizontal = '\xC4';     // ─
inline constexpr char kVertical = '\xB3';       // │
inline constexpr char kTopLeft = '\xDA';        // ┌
inline constexpr char kTopRight = '\xBF';       // ┐
inline constexpr char kBottomLeft = '\xC0';     // └
inline constexpr char kBottomRight = '\xD9';    // ┘

// The three rows of a box `width` columns wide drawn in single lines: ┌──┐, │  │ and └──┘.
// A title takes the middle of the top row.
struct BoxFrame {
    Text top;
    Text middle;
    Text bottom;
};
BoxFrame BoxFrameOfWidth(int width, const Text& title = {});

// The tables, here so that the compiler can turn the screens' own texts into bytes.
namespace cp437_table {
// The glyph of each byte, 16 to a row, written as the glyphs themselves.
// clang-format off
inline constexpr std::array<char32_t, 256> kGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
};
// clang-format on

struct GlyphByte {
    char32_t glyph;
    std::uint8_t code;
};

// The inverse, sorted by glyph and worked out by the compiler, so that no start pays for it.
// 0 and 255 are blanks like 32; a no-break space, which shows the same, reads as 255.
inline constexpr auto kBytesByGlyph = [] {
    std::array<GlyphByte, 255> table{};
    for (int code = 1; code < 255; ++code)
        table[code - 1] = {kGlyphs[code], static_cast<std::uint8_t>(code)};
    table[254] = {U'\u00A0', 255};
    std::sort(table.begin(), table.end(),
              [](const GlyphByte& a, const GlyphByte& b) { return a.glyph < b.glyph; });
    return table;
}();
static_assert(std::adjacent_find(kBytesByGlyph.begin(), kBytesByGlyph.end(),
                                 [](const GlyphByte& a, const GlyphByte& b) {
                                     return a.glyph == b.glyph;
                                 }) == kBytesByGlyph.end(),
              "each glyph has one byte");

}  // namespace cp437_table

// The Unicode character that shows byte `code` on screen; 0 and 255 show as blanks.
constexpr char32_t GlyphOf(std::uint8_t code) {
    return cp437_table::kGlyphs[code];
}

// The byte whose glyph is `glyph`, if code page 437 has one.
constexpr std::optional<std::uint8_t> ByteOf(char32_t glyph) {
    using cp437_table::GlyphByte, cp437_table::kBytesByGlyph;
    if (glyph < 0x80 && glyph != 0) return static_cast<std::uint8_t>(glyph);
    const auto found = std::lower_bound(
        kBytesByGlyph.begin(), kBytesByGlyph.end(), glyph,
        [](const GlyphByte& entry, char32_t wanted) { return entry.glyph < wanted; });
    if (found != kBytesByGlyph.end() && found->glyph == glyph) return found->code;
    return std::nullopt;
}

// The byte that a typed `glyph` gives. A glyph that sits on a control code (such as the arrows
// on 24-27) has none: typed, it would act as Enter or Esc, and stored, byte 26 would end a file.
// Nor has a control character itself.
std::optional<std::uint8_t> TypedByteOf(char32_t glyph);

// What the lead byte of a UTF-8 character tells: how many continuation bytes follow, the bits of
// the code point it carries, and the range the first continuation byte must lie in, which rules
// out overlong forms, surrogates and code points past U+10FFFF. Nothing for a byte that cannot
// lead a character of more than one byte.
struct Utf8Lead {
    int continuations;
    char32_t bits;
    unsigned char low;
    unsigned char high;
};
constexpr std::optional<Utf8Lead> Utf8LeadOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return Utf8Lead{1, char32_t(lead & 0x1Fu), 0x80, 0xBF};
    if (lead == 0xE0) return Utf8Lead{2, 0, 0xA0, 0xBF};
    if (lead == 0xED) return Utf8Lead{2, char32_t(lead & 0x0Fu), 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return Utf8Lead{2, char32_t(lead & 0x0Fu), 0x80, 0xBF};
    if (lead == 0xF0) return Utf8Lead{3, 0, 0x90, 0xBF};
    if (lead == 0xF4) return Utf8Lead{3, 4, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3) return Utf8Lead{3, char32_t(lead & 0x07u), 0x80, 0xBF};
    return std::nullopt;
}

// Decodes the UTF-8 character at `pos` and moves past it. Only the shortest form of a code
// point up to U+10FFFF counts, and no surrogate; for anything else it gives nothing and moves
// past one byte.
constexpr std::optional<char32_t> DecodeUtf8(std::string_view utf8, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(utf8[pos++]);
    if (lead < 0x80) return lead;
    const std::optional<Utf8Lead> form = Utf8LeadOf(lead);
    if (!form) return std::nullopt;
    unsigned char low = form->low, high = form->high;
    char32_t value = form->bits;
    std::size_t at = pos;
    for (int i = 0; i < form->continuations; ++i, ++at) {
        const auto byte = at < utf8.size() ? static_cast<unsigned char>(utf8[at]) : 0;
        if (byte < low || byte > high) return std::nullopt;
        low = 0x80;
        high = 0xBF;
        value = (value << 6) | (byte & 0x3F);
    }
    pos = at;
    return value;
}

// The code page 437 byte of the UTF-8 character at `pos`, moving past it; "?" for a character
// without a glyph.
constexpr char NextByteOfUtf8(std::string_view utf8, std::size_t& pos) {
    const std::optional<char32_t> c = DecodeUtf8(utf8, pos);
    return static_cast<char>(!c ? '?' : *c < 0x80 ? *c : ByteOf(*c).value_or('?'));
}

// Turns a UTF-8 text into code page 437 bytes; a character without a glyph becomes "?".
Text FromUtf8(std::string_view utf8);

// A text of a screen's own, at most a row long, turned into its bytes by the compiler, so that
// drawing it costs no decoding at run time.
struct RowText {
    std::array<char, 80> bytes{};
    std::size_t size = 0;
    Text ToText() const { return Text(bytes.data(), size); }
};
consteval RowText InCodePage(std::string_view utf8) {
    RowText text;
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (text.size == text.bytes.size()) throw "longer than a row";
        text.bytes[text.size++] = NextByteOfUtf8(utf8, pos);
    }
    return text;
}

// Turns code page 437 bytes into UTF-8, for tests and pictures.
std::string ToUtf8(const Text& text);

// The UTF-8 form of one character, without the heap.
struct Utf8Bytes {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
};
constexpr Utf8Bytes Utf8Of(char32_t c) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (c < 0x80) return {{byte(c)}, 1};
    if (c < 0x800) return {{byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))}, 2};
    if (c < 0x10000)
        return {{byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))},
                3};
    return {{byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)),
             byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))},
            4};
}

// Appends the UTF-8 form of one character.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace quilm

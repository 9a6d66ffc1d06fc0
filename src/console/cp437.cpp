// Code page 437 glyph table and its inverse.
#include "console/cp437.h"

#include <algorithm>
#include <array>

namespace quilm {
namespace {

// The glyph of each byte, 16 to a row, written as the glyphs themselves.
// clang-format off
constexpr std::array<char32_t, 256> kGlyphs = {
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
constexpr auto kBytesByGlyph = [] {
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

}  // namespace

char32_t GlyphOf(std::uint8_t code) {
    return kGlyphs[code];
}

std::optional<std::uint8_t> ByteOf(char32_t glyph) {
    if (glyph < 0x80 && glyph != 0) return static_cast<std::uint8_t>(glyph);
    const auto found = std::lower_bound(
        kBytesByGlyph.begin(), kBytesByGlyph.end(), glyph,
        [](const GlyphByte& entry, char32_t wanted) { return entry.glyph < wanted; });
    if (found != kBytesByGlyph.end() && found->glyph == glyph) return found->code;
    return std::nullopt;
}

std::optional<std::uint8_t> TypedByteOf(char32_t glyph) {
    if (glyph == 0x7F) return std::nullopt;  // the control character, not the glyph ⌂ of 127
    const std::optional<std::uint8_t> code = ByteOf(glyph);
    if (code && *code >= 0x20) return code;
    return std::nullopt;
}

std::optional<Utf8Lead> Utf8LeadOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return Utf8Lead{1, char32_t(lead & 0x1Fu), 0x80, 0xBF};
    if (lead == 0xE0) return Utf8Lead{2, 0, 0xA0, 0xBF};
    if (lead == 0xED) return Utf8Lead{2, char32_t(lead & 0x0Fu), 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return Utf8Lead{2, char32_t(lead & 0x0Fu), 0x80, 0xBF};
    if (lead == 0xF0) return Utf8Lead{3, 0, 0x90, 0xBF};
    if (lead == 0xF4) return Utf8Lead{3, 4, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3) return Utf8Lead{3, char32_t(lead & 0x07u), 0x80, 0xBF};
    return std::nullopt;
}

std::optional<char32_t> DecodeUtf8(std::string_view utf8, std::size_t& pos) {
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

Text FromUtf8(std::string_view utf8) {
    Text out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> c = DecodeUtf8(utf8, pos);
        out += static_cast<char>(!c ? '?' : *c < 0x80 ? *c : ByteOf(*c).value_or('?'));
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

BoxFrame BoxFrameOfWidth(int width, const Text& title) {
    const int ruleLeft = (width - 2 - static_cast<int>(title.size())) / 2;
    const int ruleRight = width - 2 - static_cast<int>(title.size()) - ruleLeft;
    const Text rule(width - 2, kHorizontal);
    return BoxFrame{
        kTopLeft + Text(ruleLeft, kHorizontal) + title + Text(ruleRight, kHorizontal) + kTopRight,
        kVertical + Blanks(width - 2) + kVertical, kBottomLeft + rule + kBottomRight};
}

std::string ToUtf8(const Text& text) {
    std::string out;
    for (unsigned char code : text) AppendUtf8(out, GlyphOf(code));
    return out;
}

}  // namespace quilm

// Code page 437 glyph table and its inverse.
#include "console/cp437.h"

#include <array>
#include <unordered_map>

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

const std::unordered_map<char32_t, std::uint8_t>& ByteTable() {
    static const auto table = [] {
        std::unordered_map<char32_t, std::uint8_t> map;
        for (int code = 1; code < 255; ++code) map.emplace(kGlyphs[code], code);
        map[U'\u00A0'] = 255;
        return map;
    }();
    return table;
}

// Decodes one UTF-8 character at `pos`, moving `pos` past it; malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(utf8[pos++]);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) return U'\uFFFD';
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (pos >= utf8.size() || (static_cast<unsigned char>(utf8[pos]) & 0xC0) != 0x80)
            return U'\uFFFD';
        value = (value << 6) | (static_cast<unsigned char>(utf8[pos++]) & 0x3F);
    }
    return value;
}

}  // namespace

char32_t GlyphOf(std::uint8_t code) {
    return kGlyphs[code];
}

std::optional<std::uint8_t> ByteOf(char32_t glyph) {
    if (glyph < 0x80 && glyph != 0) return static_cast<std::uint8_t>(glyph);
    const auto& table = ByteTable();
    if (auto found = table.find(glyph); found != table.end()) return found->second;
    return std::nullopt;
}

Text FromUtf8(std::string_view utf8) {
    Text out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, pos);
        out += static_cast<char>(c < 0x80 ? c : ByteOf(c).value_or('?'));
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

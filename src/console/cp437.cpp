// Code page 437: the texts turned one way or the other at run time.
#include "console/cp437.h"

namespace quilm {

std::optional<std::uint8_t> TypedByteOf(char32_t glyph) {
    if (glyph == 0x7F) return std::nullopt;  // the control character, not the glyph ⌂ of 127
    // ByteOf returns ASCII unchanged and finds other glyphs in the table: → gives 26 and Enter
    // gives 13, both dropped by the next test.
    const std::optional<std::uint8_t> code = ByteOf(glyph);
    if (code && *code >= 0x20) return code;
    return std::nullopt;
}

Text FromUtf8(std::string_view utf8) {
    Text out;
    // The loop has no step of its own: NextByteOfUtf8 moves pos by at least one byte, even on
    // malformed input.
    for (std::size_t pos = 0; pos < utf8.size();) out += NextByteOfUtf8(utf8, pos);
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    const Utf8Bytes utf8 = Utf8Of(c);
    out.append(utf8.bytes.data(), utf8.size);
}

BoxFrame BoxFrameOfWidth(int width, const Text& title) {
    // An odd leftover column goes to the right: width 10 with a title of 3 leaves 5, split 2 and
    // 3. The width must be at least the title's size plus 2, or these counts turn negative.
    const int ruleLeft = (width - 2 - static_cast<int>(title.size())) / 2;
    const int ruleRight = width - 2 - static_cast<int>(title.size()) - ruleLeft;
    const Text rule(width - 2, kHorizontal);
    return BoxFrame{
        kTopLeft + Text(ruleLeft, kHorizontal) + title + Text(ruleRight, kHorizontal) + kTopRight,
        kVertical + Blanks(width - 2) + kVertical, kBottomLeft + rule + kBottomRight};
}

// Not a full inverse of FromUtf8: bytes 0 and 255 come out as plain spaces, which read back as 32.
std::string ToUtf8(const Text& text) {
    std::string out;
    for (unsigned char code : text) AppendUtf8(out, GlyphOf(code));
    return out;
}

}  // namespace quilm

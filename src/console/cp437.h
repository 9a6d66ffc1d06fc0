// Code page 437: the glyph of every screen byte, and the byte of every glyph.
#pragma once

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

// The Unicode character that shows byte `code` on screen; 0 and 255 show as blanks.
char32_t GlyphOf(std::uint8_t code);

// The byte whose glyph is `glyph`, if code page 437 has one.
std::optional<std::uint8_t> ByteOf(char32_t glyph);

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
std::optional<Utf8Lead> Utf8LeadOf(unsigned char lead);

// Decodes the UTF-8 character at `pos` and moves past it. Only the shortest form of a code
// point up to U+10FFFF counts, and no surrogate; for anything else it gives nothing and moves
// past one byte.
std::optional<char32_t> DecodeUtf8(std::string_view utf8, std::size_t& pos);

// Turns a UTF-8 text into code page 437 bytes; a character without a glyph becomes "?".
Text FromUtf8(std::string_view utf8);

// Turns code page 437 bytes into UTF-8, for tests and pictures.
std::string ToUtf8(const Text& text);

// Appends the UTF-8 form of one character.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace quilm

// Code page 437: the glyph of every screen byte, and the byte of every glyph.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/text.h"

namespace quilm {

// The Unicode character that shows byte `code` on screen; 0 and 255 show as blanks.
char32_t GlyphOf(std::uint8_t code);

// The byte whose glyph is `glyph`, if code page 437 has one.
std::optional<std::uint8_t> ByteOf(char32_t glyph);

// Turns a UTF-8 text into code page 437 bytes; a character without a glyph becomes "?".
Text FromUtf8(std::string_view utf8);

// Turns code page 437 bytes into UTF-8, for tests and pictures.
std::string ToUtf8(const Text& text);

}  // namespace quilm

// Shapes for the glyphs that a font joins badly: the block, shade and box-drawing characters.
#pragma once

#include <optional>
#include <string>

namespace quilm::pictures {

inline constexpr int kCellWidth = 10;
inline constexpr int kCellHeight = 20;

// SVG elements that draw `glyph` in the cell whose top left corner is (x, y) in colour `colour`,
// or nothing when the glyph is drawn as text.
std::optional<std::string> GlyphShape(char32_t glyph, int x, int y, const std::string& colour);

}  // namespace quilm::pictures

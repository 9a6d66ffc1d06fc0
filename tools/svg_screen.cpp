// Renders the 25x80 cells row by row: background runs, then glyph runs, blinking ones apart.
#include "svg_screen.h"

#include <array>
#include <cstdio>
#include <sstream>

#include "console/cp437.h"
#include "svg_glyphs.h"

namespace quilm::pictures {
namespace {

// SVG places text by its baseline, so this is added to a row's top edge: text in row 1 gets y 15.
constexpr int kBaseline = 15;  // from the top of a cell, for a 16-pixel font

// The result goes into element content, where markup characters would break the XML. An entity
// still counts as one character there, so it uses up just one of the x positions that Glyphs
// lists.
std::string Escaped(std::uint8_t character) {
    switch (character) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        default:
            return ToUtf8(Text(1, static_cast<char>(character)));
    }
}

void Backgrounds(std::ostringstream& out, const Screen& screen, int row) {
    const int y = (row - 1) * kCellHeight;
    for (int column = 1; column <= kScreenColumns;) {
        const int background = screen.At(row, column).background;
        // Here end is the last column of the run, inclusive. The bound is tested before column end
        // + 1 is read, so the scan stays inside the row. If columns 3 to 5 match, the rectangle
        // starts 2 cell widths in, is 3 wide, and the scan resumes at 6.
        int end = column;
        while (end < kScreenColumns && screen.At(row, end + 1).background == background) ++end;
        // Colour 0 needs no rectangle because ScreenToSvg has already filled the whole picture
        // with it.
        if (background != 0) {
            out << "<rect x=\"" << (column - 1) * kCellWidth << "\" y=\"" << y << "\" width=\""
                << (end - column + 1) * kCellWidth << "\" height=\"" << kCellHeight << "\" fill=\""
                << PaletteColour(background) << "\"/>\n";
        }
        column = end + 1;
    }
}

// Probes GlyphShape with a dummy position and colour, since only the presence of a shape matters
// here.
bool DrawnAsText(const Cell& cell) {
    const char32_t glyph = GlyphOf(cell.character);
    return glyph != U' ' && !GlyphShape(glyph, 0, 0, "").has_value();
}

// Consecutive text glyphs of one colour and blink become one <text> with a position per glyph.
void Glyphs(std::ostringstream& steady, std::ostringstream& blinking, const Screen& screen,
            int row) {
    const int y = (row - 1) * kCellHeight;
    for (int column = 1; column <= kScreenColumns;) {
        const Cell& cell = screen.At(row, column);
        std::ostringstream& out = cell.blink ? blinking : steady;
        const std::string colour = PaletteColour(cell.foreground);
        if (auto shape =
                GlyphShape(GlyphOf(cell.character), (column - 1) * kCellWidth, y, colour)) {
            out << *shape << "\n";
            ++column;
            continue;
        }
        // Shapes were handled above, so only a blank gets here; it draws nothing.
        if (!DrawnAsText(cell)) {
            ++column;
            continue;
        }
        std::string xs;
        std::string glyphs;
        int end = column;
        // Unlike in Backgrounds, end finishes one past the run. The first pass compares the cell
        // with itself, so the run holds at least one glyph and the outer loop advances.
        for (; end <= kScreenColumns; ++end) {
            const Cell& next = screen.At(row, end);
            if (!DrawnAsText(next) || next.foreground != cell.foreground ||
                next.blink != cell.blink)
                break;
            if (!xs.empty()) xs += ' ';
            // An explicit x for each glyph keeps the columns aligned whatever advance width the
            // viewer's font has.
            xs += std::to_string((end - 1) * kCellWidth);
            glyphs += Escaped(next.character);
        }
        out << "<text x=\"" << xs << "\" y=\"" << y + kBaseline << "\" fill=\"" << colour << "\">"
            << glyphs << "</text>\n";
        column = end;
    }
}

}  // namespace

std::string PaletteColour(int colour) {
    char name[8];
    // The mask keeps the index within 0-15, so 17 gives entry 1. A 24-bit value fills the buffer
    // exactly: '#', six digits and the terminator.
    std::snprintf(name, sizeof name, "#%06x", kPcPalette[static_cast<std::size_t>(colour & 15)]);
    return name;
}

std::string ScreenToSvg(const Screen& screen, const std::string& title) {
    const int width = kScreenColumns * kCellWidth;
    const int height = kScreenRows * kCellHeight;
    std::ostringstream steady;
    std::ostringstream blinking;
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height
        << "\" font-family=\"DejaVu Sans Mono, Menlo, Consolas, "
        << "monospace\" font-size=\"16\">\n<title>" << title << "</title>\n<rect width=\"" << width
        << "\" height=\"" << height << "\" fill=\"" << PaletteColour(0) << "\"/>\n";
    // SVG paints in document order, so every background must be written before the glyphs or it
    // would cover them.
    for (int row = 1; row <= kScreenRows; ++row) Backgrounds(out, screen, row);
    // Blinking glyphs from all rows collect in their own stream, so one group with a single
    // animation drives them in step.
    for (int row = 1; row <= kScreenRows; ++row) Glyphs(steady, blinking, screen, row);
    out << steady.str();
    if (!blinking.str().empty()) {
        // The text attribute's blink: the glyph comes and goes, its background stays.
        out << "<g class=\"blink\">\n<animate attributeName=\"visibility\" "
               "values=\"visible;hidden\" "
            << "dur=\"1.07s\" calcMode=\"discrete\" repeatCount=\"indefinite\"/>\n"
            << blinking.str() << "</g>\n";
    }
    out << "</svg>\n";
    return out.str();
}

}  // namespace quilm::pictures

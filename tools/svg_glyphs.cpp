// Block and shade characters as rectangles, box-drawing characters as lines that meet.
#include "svg_glyphs.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace quilm::pictures {
namespace {

// The four arms of a box-drawing character: 0 none, 1 single line, 2 double line.
struct Arms {
    char32_t glyph;
    int up, down, left, right;
};

constexpr std::array<Arms, 40> kBoxGlyphs = {{
    {U'─', 0, 0, 1, 1}, {U'│', 1, 1, 0, 0}, {U'┌', 0, 1, 0, 1}, {U'┐', 0, 1, 1, 0},
    {U'└', 1, 0, 0, 1}, {U'┘', 1, 0, 1, 0}, {U'├', 1, 1, 0, 1}, {U'┤', 1, 1, 1, 0},
    {U'┬', 0, 1, 1, 1}, {U'┴', 1, 0, 1, 1}, {U'┼', 1, 1, 1, 1}, {U'═', 0, 0, 2, 2},
    {U'║', 2, 2, 0, 0}, {U'╒', 0, 1, 0, 2}, {U'╓', 0, 2, 0, 1}, {U'╔', 0, 2, 0, 2},
    {U'╕', 0, 1, 2, 0}, {U'╖', 0, 2, 1, 0}, {U'╗', 0, 2, 2, 0}, {U'╘', 1, 0, 0, 2},
    {U'╙', 2, 0, 0, 1}, {U'╚', 2, 0, 0, 2}, {U'╛', 1, 0, 2, 0}, {U'╜', 2, 0, 1, 0},
    {U'╝', 2, 0, 2, 0}, {U'╞', 1, 1, 0, 2}, {U'╟', 2, 2, 0, 1}, {U'╠', 2, 2, 0, 2},
    {U'╡', 1, 1, 2, 0}, {U'╢', 2, 2, 1, 0}, {U'╣', 2, 2, 2, 0}, {U'╤', 0, 1, 2, 2},
    {U'╥', 0, 2, 1, 1}, {U'╦', 0, 2, 2, 2}, {U'╧', 1, 0, 2, 2}, {U'╨', 2, 0, 1, 1},
    {U'╩', 2, 0, 2, 2}, {U'╪', 1, 1, 2, 2}, {U'╫', 2, 2, 1, 1}, {U'╬', 2, 2, 2, 2},
}};

constexpr double kGap = 2.0;  // half the distance between the two lines of a double line

// Where a line coming in from the cell edge stops, measured along its arm from the centre
// (negative towards the edge it comes from). `minus` and `plus` are the weights of the arms
// across it on the side of negative and positive offsets.
double StopOf(double offset, int minus, int plus) {
    const auto near = [](int weight) { return weight == 2 ? -kGap : 0.0; };
    const auto far = [](int weight) { return weight == 2 ? kGap : 0.0; };
    if (offset < 0 && minus > 0) return near(minus);
    if (offset > 0 && plus > 0) return near(plus);
    if (offset == 0 && (minus > 0 || plus > 0)) return far(std::max(minus, plus));
    if (offset < 0 && plus > 0) return far(plus);
    if (offset > 0 && minus > 0) return far(minus);
    return 0.0;
}

void Line(std::ostringstream& out, double x1, double y1, double x2, double y2) {
    out << "<line x1=\"" << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2
        << "\"/>";
}

// One arm: its lines from the cell edge towards the centre.
void Arm(std::ostringstream& out, const Arms& a, int weight, bool vertical, int towardsCentre,
         double cx, double cy, double edge) {
    if (weight == 0) return;
    const int minus = vertical ? a.left : a.up;
    const int plus = vertical ? a.right : a.down;
    for (double offset :
         weight == 2 ? std::array<double, 2>{-kGap, kGap} : std::array<double, 2>{0, 0}) {
        const double stop = StopOf(offset, minus, plus) * towardsCentre;
        if (vertical) {
            Line(out, cx + offset, edge, cx + offset, cy + stop);
        } else {
            Line(out, edge, cy + offset, cx + stop, cy + offset);
        }
        if (weight == 1) break;
    }
}

std::optional<std::string> BoxShape(char32_t glyph, int x, int y, const std::string& colour) {
    const auto found = std::find_if(kBoxGlyphs.begin(), kBoxGlyphs.end(),
                                    [&](const Arms& a) { return a.glyph == glyph; });
    if (found == kBoxGlyphs.end()) return std::nullopt;
    const double cx = x + kCellWidth / 2.0;
    const double cy = y + kCellHeight / 2.0;
    std::ostringstream out;
    out << "<g stroke=\"" << colour << "\" stroke-width=\"1.2\" stroke-linecap=\"square\">";
    Arm(out, *found, found->up, true, 1, cx, cy, y);
    Arm(out, *found, found->down, true, -1, cx, cy, y + kCellHeight);
    Arm(out, *found, found->left, false, 1, cx, cy, x);
    Arm(out, *found, found->right, false, -1, cx, cy, x + kCellWidth);
    out << "</g>";
    return out.str();
}

std::string Rect(double x, double y, double width, double height, const std::string& colour,
                 double opacity = 1.0) {
    std::ostringstream out;
    out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\"" << height
        << "\" fill=\"" << colour << "\"";
    if (opacity < 1.0) out << " fill-opacity=\"" << opacity << "\"";
    out << "/>";
    return out.str();
}

}  // namespace

std::optional<std::string> GlyphShape(char32_t glyph, int x, int y, const std::string& colour) {
    constexpr int w = kCellWidth;
    constexpr int h = kCellHeight;
    switch (glyph) {
        case U'█':
            return Rect(x, y, w, h, colour);
        case U'▀':
            return Rect(x, y, w, h / 2, colour);
        case U'▄':
            return Rect(x, y + h / 2, w, h / 2, colour);
        case U'▌':
            return Rect(x, y, w / 2, h, colour);
        case U'▐':
            return Rect(x + w / 2, y, w / 2, h, colour);
        case U'░':
            return Rect(x, y, w, h, colour, 0.25);
        case U'▒':
            return Rect(x, y, w, h, colour, 0.5);
        case U'▓':
            return Rect(x, y, w, h, colour, 0.75);
        default:
            return BoxShape(glyph, x, y, colour);
    }
}

}  // namespace quilm::pictures

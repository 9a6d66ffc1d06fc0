// Small text helpers shared by every screen.
#include "console/text.h"

#include <charconv>

namespace quilm {
namespace {

// The sign position and the digits into `out`, which has room for any long and a blank; returns
// the end.
char* WritePrintFormat(long number, char* out, char* last) {
    *out = number < 0 ? '-' : ' ';
    // Negated as unsigned, so that the most negative number has its digits too.
    const unsigned long magnitude =
        number < 0 ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
    return std::to_chars(out + 1, last, magnitude).ptr;
}

}  // namespace

Text PrintFormatTrimmed(long number) {
    char text[24];
    return Text(text, WritePrintFormat(number, text, text + sizeof text));
}

Text PrintFormat(long number) {
    char text[24];
    char* end = WritePrintFormat(number, text, text + sizeof text - 1);
    *end++ = ' ';
    return Text(text, end);
}

Text FitTo(const Text& text, int width) {
    Text fitted = text.substr(0, width);
    fitted.resize(width, ' ');
    return fitted;
}

Text TrimRight(const Text& text) {
    const auto end = text.find_last_not_of(' ');
    return end == Text::npos ? Text() : text.substr(0, end + 1);
}

}  // namespace quilm

// The number reading rule of the line-number field.
#include "files/line_number.h"

#include <cmath>

#include "shell/list_store.h"

namespace quilm {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

double ReadTypedNumber(const Text& text) {
    std::size_t at = text.find_first_not_of(' ');
    if (at == Text::npos) return 0;
    double sign = 1;
    if (text[at] == '+' || text[at] == '-') {
        if (text[at] == '-') sign = -1;
        ++at;
    }
    double value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) value = value * 10 + (text[at] - '0');
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        for (++at; at < text.size() && IsDigit(text[at]); ++at, scale /= 10) {
            value += (text[at] - '0') * scale;
        }
    }
    return sign * value;
}

std::optional<int> EnteredLineFrom(const Text& fieldText, int currentLine) {
    const double number = ReadTypedNumber(fieldText);
    if (number < 1 || number > kListLines || number != std::floor(number)) return std::nullopt;
    const int line = static_cast<int>(number);
    if (line == currentLine) return std::nullopt;
    return line;
}

}  // namespace quilm

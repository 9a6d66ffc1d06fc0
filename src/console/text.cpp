// Small text helpers shared by every screen.
#include "console/text.h"

namespace quilm {

Text PrintFormatTrimmed(long number) {
    // to_string brings the minus sign itself, and never negates the most negative number.
    Text digits = std::to_string(number);
    if (number < 0) digits.erase(0, 1);
    return Text(1, number < 0 ? '-' : ' ').append(digits);
}

Text PrintFormat(long number) {
    return PrintFormatTrimmed(number) + " ";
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

// Small text helpers shared by every screen.
#include "console/text.h"

namespace quilm {

Text PrintFormatTrimmed(long number) {
    return (number < 0 ? "-" : " ") + std::to_string(number < 0 ? -number : number);
}

Text PrintFormat(long number) { return PrintFormatTrimmed(number) + " "; }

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

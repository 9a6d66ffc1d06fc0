// Reading and writing the numbers of record files, the same in every locale.
#include "console/record_numbers.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "console/file_services.h"

namespace quilm {
namespace {

// The length of the numeral that `text` begins with: a sign, digits, a point and digits, with
// at least one digit; 0 when it begins with none.
std::size_t NumeralLength(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    std::size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        std::size_t fraction = at + 1;
        while (fraction < text.size() && IsDigit(text[fraction])) ++fraction, ++digits;
        if (digits > 0) at = fraction;
    }
    return digits > 0 ? at : 0;
}

}  // namespace

NumberField NumberFromText(std::string_view text) {
    if (text.empty()) return {0, true};
    const std::size_t length = NumeralLength(text);
    NumberField field{0, length == text.size()};
    if (length == 0) return field;
    std::string_view numeral = text.substr(0, length);
    const bool negative = numeral.front() == '-';
    if (numeral.front() == '-' || numeral.front() == '+') numeral.remove_prefix(1);
    double magnitude = 0;
    // from_chars takes "7." and ".5" and never looks at the locale; 255 digits cannot overflow.
    const auto result = std::from_chars(numeral.data(), numeral.data() + numeral.size(), magnitude,
                                        std::chars_format::fixed);
    if (result.ec != std::errc{}) magnitude = 0;
    field.value = negative ? -magnitude : magnitude;
    return field;
}

double LeadingNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? 0 : NumberFromText(text.substr(start)).value;
}

Text NumberText(double number) {
    if (!std::isfinite(number)) throw FileFailure("write number: not a finite number");
    if (number == 0) return "0";  // also for -0
    // The shortest fixed-point digits that read back as the same number; 1100 holds every double.
    char digits[1100];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed);
    Text text(digits, result.ptr);
    const std::size_t sign = text.front() == '-' ? 1 : 0;
    if (text.compare(sign, 2, "0.") == 0) text.erase(sign, 1);
    return text;
}

}  // namespace quilm

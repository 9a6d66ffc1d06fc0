// The line a Move or Copy field names.
#include "files/line_number.h"

#include <cmath>

#include "console/record_numbers.h"
#include "shell/list_store.h"

namespace quilm {
std::optional<int> EnteredLineFrom(const Text& fieldText, int currentLine) {
    const double number = LeadingNumber(fieldText);
    if (number < 1 || number > kListLines || number != std::floor(number)) return std::nullopt;
    const int line = static_cast<int>(number);
    if (line == currentLine) return std::nullopt;
    return line;
}

}  // namespace quilm

// The line a Move or Copy field names, and moving a line within the list.
#include "files/list_rearranging.h"

#include <cmath>
#include <utility>

#include "console/record_numbers.h"

namespace quilm {

std::optional<int> EnteredLineFrom(const Text& fieldText, int currentLine) {
    const double number = LeadingNumber(fieldText);
    if (number < 1 || number > kListLines || number != std::floor(number)) return std::nullopt;
    const int line = static_cast<int>(number);
    if (line == currentLine) return std::nullopt;
    return line;
}

void MoveLine(ListStore& lines, int from, int to) {
    Text movedText = std::move(lines[from]);
    if (from < to) {
        for (int j = from; j <= to - 1; ++j) lines[j] = std::move(lines[j + 1]);
    } else {
        for (int j = from - 1; j >= to; --j) lines[j + 1] = std::move(lines[j]);
    }
    lines[to] = std::move(movedText);
}

}  // namespace quilm

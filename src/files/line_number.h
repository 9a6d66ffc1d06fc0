// Reading the line number typed into the two-cell field of Move and Copy.
#pragma once

#include <optional>

#include "console/text.h"

namespace quilm {

// The line a field answer names (read by LeadingNumber), when it is a whole number from 1 to 99
// other than `currentLine`; nothing otherwise, which the commands refuse without a word.
std::optional<int> EnteredLineFrom(const Text& fieldText, int currentLine);

}  // namespace quilm

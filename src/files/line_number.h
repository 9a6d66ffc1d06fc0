// Reading the line number typed into the two-cell field of Move and Copy.
#pragma once

#include <optional>

#include "console/text.h"

namespace quilm {

// The text as a decimal number: leading blanks skipped, an optional sign, digits and a
// fraction, ending at the first character that cannot continue it; no number reads as 0.
double ReadTypedNumber(const Text& text);

// The line a field answer names, when it is a whole number from 1 to 99 other than
// `currentLine`; nothing otherwise, which the commands refuse without a word.
std::optional<int> EnteredLineFrom(const Text& fieldText, int currentLine);

}  // namespace quilm

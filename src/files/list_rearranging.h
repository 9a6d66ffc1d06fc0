// The rules of Move and Copy that draw nothing: the line a field answer names, and moving a
// line within the list, the lines in between closing up behind it.
#pragma once

#include <optional>

#include "console/text.h"
#include "shell/list_store.h"

namespace quilm {

// The line a field answer names (read by LeadingNumber), when it is a whole number from 1 to 99
// other than `currentLine`; nothing otherwise, which the commands refuse without a word.
std::optional<int> EnteredLineFrom(const Text& fieldText, int currentLine);

// Line `from` ends on line `to`; every line strictly between shifts one place towards `from`.
void MoveLine(ListStore& lines, int from, int to);

}  // namespace quilm

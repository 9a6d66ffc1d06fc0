// Moving a line within the list, the lines in between closing up behind it.
#pragma once

#include "shell/list_store.h"

namespace quilm {

// Line `from` ends on line `to`; every line strictly between shifts one place towards `from`.
void MoveLine(ListStore& lines, int from, int to);

}  // namespace quilm

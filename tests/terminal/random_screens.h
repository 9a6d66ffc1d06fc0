// Random changes to a screen, shaped like the program's own: text in random colours, a band
// of rows moved as the list window scrolls, a row's text moved along as typing does, runs of
// one character, and the cursor, shown or parked.
#pragma once

#include <random>

#include "console/screen.h"

namespace quilm::test {

void RandomChange(Screen& screen, std::mt19937& random);

}  // namespace quilm::test

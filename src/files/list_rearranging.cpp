// Moving a line within the list.
#include "files/list_rearranging.h"

#include <utility>

namespace quilm {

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

// The message shown while the terminal is smaller than the 80x25 screen.
#pragma once

#include <string>
#include <vector>

namespace quilm {

inline constexpr int kNeededRows = 25;
inline constexpr int kNeededColumns = 80;

// Short lines, so that they fit even a very small terminal.
inline std::vector<std::string> SizeMessageLines(int rows, int columns) {
    return {
        "Quilmander needs a terminal",
        "of at least 80 x 25.",
        "This one is " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
        "Please make it larger.",
    };
}

}  // namespace quilm

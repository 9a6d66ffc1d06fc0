// The list: 99 fixed slots numbered 1 to 99, each holding one line.
#pragma once

#include <array>

#include "console/text.h"

namespace quilm {

inline constexpr int kListLines = 99;

class ListStore {
  public:
    ListStore() { Clear(); }

    Text& operator[](int lineNumber) { return lines_.at(lineNumber - 1); }
    const Text& operator[](int lineNumber) const { return lines_.at(lineNumber - 1); }
    void Clear() { lines_.fill(BlankLine()); }

    friend bool operator==(const ListStore&, const ListStore&) = default;

  private:
    std::array<Text, kListLines> lines_;
};

}  // namespace quilm

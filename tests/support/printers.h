// How a failed assertion shows the program's own types: what a user would see, not their bytes.
#pragma once

#include <concepts>
#include <ostream>
#include <string_view>

#include "console/cp437.h"
#include "console/screen.h"
#include "shell/entry_point.h"

namespace quilm {

// 'a' 11 on 5, '►' 13 on 4 blink.
inline void PrintTo(const Cell& cell, std::ostream* out) {
    *out << '\'' << ToUtf8(Text(1, static_cast<char>(cell.character))) << "' "
         << int(cell.foreground) << " on " << int(cell.background) << (cell.blink ? " blink" : "");
}

inline void PrintTo(EntryPoint point, std::ostream* out) {
    switch (point) {
        case EntryPoint::ResetScreen:
            *out << "ResetScreen";
            return;
        case EntryPoint::RedrawAll:
            *out << "RedrawAll";
            return;
        case EntryPoint::RedrawList:
            *out << "RedrawList";
            return;
        case EntryPoint::RedrawCursor:
            *out << "RedrawCursor";
            return;
        case EntryPoint::PollCommand:
            *out << "PollCommand";
            return;
        case EntryPoint::EndProgram:
            *out << "EndProgram";
            return;
    }
    *out << "EntryPoint " << static_cast<int>(point);
}

// "Quit?" at (11, 34).
inline void PrintTo(const PlacedText& placed, std::ostream* out) {
    *out << '"' << ToUtf8(placed.text) << "\" at (" << placed.row << ", " << placed.column << ')';
}

namespace test {

// A row of a table of cases shows its name. A case type in a test's own unnamed namespace finds
// this through `using test::PrintTo;` there.
template <typename Case>
requires requires(const Case& c) {
    { c.name } -> std::convertible_to<std::string_view>;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << std::string_view(c.name);
}

}  // namespace test
}  // namespace quilm

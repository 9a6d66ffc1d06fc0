// Where the terminal's cursor rests at each key wait: what a terminal that cannot hide it, and
// a screen reader, show the user.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// The parked cell itself is not part of the text in before, which ends one column to its left.
struct ParkCase {
    const char* name;
    std::vector<std::string> keys;  // from the main screen with a list of two lines
    int row;
    int column;
    const char* before;  // the characters just before the parked cell on its row
};

const ParkCase kParkCases[] = {
    {"MainScreenFirstLine", {}, 3, 8, "1  "},
    {"MainScreenAfterMoving", {key::Down, key::Down}, 5, 8, "3  "},
    {"MainScreenAfterAScroll", Keys({Repeat(key::Down, 18)}), 20, 8, "19  "},
    {"MainScreenAfterAnAnsweredQuestion", {"d", "n"}, 3, 8, "1  "},
    {"EditFieldAtItsStart", {"e"}, 20, 6, "\u2502 "},
    {"EditFieldAfterTyping", Keys({{"e", key::End}, Typed("ab")}), 20, 12, "\u2502 milkab"},
    {"MoveField", {"m"}, 16, 49, "Move text to line ?  "},
    {"QuitQuestion", {"q"}, 11, 46, "QUIT?  (Y/N)"},
    {"DeleteQuestion", {"d"}, 11, 52, "Delete this line ?  (Y/N)"},
    {"PrintQuestion", {"p"}, 16, 52, "Print this list ?  (Y/N)"},
    {"OverwriteQuestion", {key::Down, "c", "1", key::Enter}, 11, 51, "Overwrite text?  (Y/N)"},
    {"HelpPage", {key::F1}, 20, 48, "Press a key ..."},
    {"OpenFailure", Keys({{"o"}, Typed("NOSUCH"), {key::Enter}}), 11, 56,
     "File not found...  (press a key)"},
};

class ParkedCursor : public testing::TestWithParam<ParkCase> {};

TEST_P(ParkedCursor, RestsWhereTheUserLooks) {
    const ParkCase& c = GetParam();
    Headless h;
    h.Begin();
    // Stored after the first screen is drawn, so the list on screen may not show them yet. The
    // main screen cases therefore look only at the line number and its blanks.
    h.state().Lines[1] = FitTo("milk", 70);
    h.state().Lines[2] = FitTo("eggs", 70);
    h.Press(c.keys);
    EXPECT_EQ(h.screen().ParkedRow(), c.row);
    EXPECT_EQ(h.screen().ParkedColumn(), c.column);
    const std::string before = c.before;
    // Reads the row from column 1 up to the cell before the cursor. Comparing the end of the
    // string avoids counting bytes, as the frame characters take several bytes each in UTF-8.
    const std::string shown = CellsUtf8(h.screen(), c.row, 1, c.column - 1);
    EXPECT_TRUE(shown.ends_with(before)) << "row " << c.row << " shows \"" << shown << "\"";
}

// The case names serve directly as test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Waits, ParkedCursor, testing::ValuesIn(kParkCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The prompt's 15 characters fill columns 34-48, and the cursor rests just after them in 49.
TEST(ParkedCursor, RestsAfterTheTitlesKeyPrompt) {
    Headless h(StartAt::TitleScreen);
    h.Begin();
    EXPECT_EQ(h.screen().ParkedRow(), 18);
    EXPECT_EQ(h.screen().ParkedColumn(), 49);
    EXPECT_EQ(CellsUtf8(h.screen(), 18, 34, 48), "Press a key ...");
}

// End moves past the last letter and Left steps back onto it, so the cell under the cursor must be
// the k of "milk", not a blank.
TEST(ParkedCursor, TheOpenFieldsCursorIsTheBlinkingCell) {
    Headless h;
    h.Begin();
    h.state().Lines[1] = FitTo("milk", 70);
    h.Press(Keys({{"e", key::End, key::Left}}));
    const Cell& cell = h.At(h.screen().ParkedRow(), h.screen().ParkedColumn());
    EXPECT_TRUE(cell.blink);
    EXPECT_EQ(cell.character, 'k');
}

}  // namespace
}  // namespace quilm::test

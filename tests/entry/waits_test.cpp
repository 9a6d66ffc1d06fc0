// What each wait of the whole program takes: a paste is no key press anywhere but in a field,
// and every key a terminal sends ends an any-key wait and does nothing elsewhere.
#include <gtest/gtest.h>

#include <ostream>

#include "console/keys.h"
#include "support/headless.h"
#include "support/printers.h"
#include "support/text_checks.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// The lines of the issue that lost a list, with the answers and commands they hold.
const std::string kPaste = "apples\nnew potatoes\nyams\r\x1bq\rY";

struct WaitCase {
    const char* name;
    StartAt start;
    std::vector<std::string> keys;  // from the start to the wait
    bool anyKey;                    // any key at all ends the wait
};

const std::vector<std::string> kMilkOnLine1 = Keys({{"e"}, Typed("milk"), {key::Enter}});

const WaitCase kWaits[] = {
    {"TitleScreen", StartAt::TitleScreen, {}, true},
    {"MainScreen", StartAt::MainScreen, kMilkOnLine1, false},
    {"HelpPage", StartAt::MainScreen, Keys({kMilkOnLine1, {key::F1}}), true},
    {"QuitQuestion", StartAt::MainScreen, Keys({kMilkOnLine1, {"q"}}), false},
    {"NewQuestion", StartAt::MainScreen, Keys({kMilkOnLine1, {"n"}}), false},
    {"DeleteQuestion", StartAt::MainScreen, Keys({kMilkOnLine1, {"d"}}), false},
    {"PrintQuestion", StartAt::MainScreen, Keys({kMilkOnLine1, {"p"}}), false},
    {"FileNotFoundMessage", StartAt::MainScreen, Keys({kMilkOnLine1, {"o", key::Enter}}), true},
    {"SetupSaveQuestion", StartAt::MainScreen,
     Keys({kMilkOnLine1, {"t"}, std::vector<std::string>(17, key::Enter)}), false},
    {"SetupSavedMessage", StartAt::MainScreen,
     Keys({kMilkOnLine1, {"t"}, std::vector<std::string>(17, key::Enter), {"y"}}), true},
};

struct Seen {
    std::vector<Cell> cells;
    ListStore lines;
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen SeenIn(Headless& h) {
    Seen seen{{}, h.state().Lines};
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column)
            seen.cells.push_back(h.At(row, column));
    }
    return seen;
}

class Waits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(Waits, PasteIsDropped) {
    const WaitCase& c = GetParam();
    Headless h(c.start);
    h.Press(c.keys);
    const Seen before = SeenIn(h);
    h.Press(key::Pasted(kPaste));
    EXPECT_FALSE(h.Ended());
    EXPECT_TRUE(SeenIn(h) == before) << "the paste changed the screen or the list";
    EXPECT_EQ(h.state().ListName, "new file");
}

// F12, a key without a name (the keypad's 5) and Ctrl+J.
TEST_P(Waits, EveryKeyEndsOnlyAnAnyKeyWait) {
    const WaitCase& c = GetParam();
    for (const std::string& keyText : std::vector<std::string>{key::F12, key::Other, "\n"}) {
        Headless h(c.start);
        h.Press(c.keys);
        const Seen before = SeenIn(h);
        h.Press(keyText);
        EXPECT_FALSE(h.Ended());
        EXPECT_EQ(SeenIn(h) == before, !c.anyKey) << "key " << static_cast<int>(keyText.back());
        EXPECT_EQ(h.state().Lines[1], before.lines[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Waits, ::testing::ValuesIn(kWaits),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The case end to end: the paste changes the field's text alone, and the keys after it
// act as typed.
TEST(PasteIntoEdit, ChangesOnlyTheFieldText) {
    Headless h;
    h.Press(Keys({kMilkOnLine1, {key::Down, "e"}, Typed("eggs"), {key::Enter, key::Up, "e"}}));
    h.Press({key::Del, key::Del, key::Del, key::Del, key::Pasted(kPaste)});
    EXPECT_EQ(CellsUtf8(h.screen(), 20, 6, 20), "apples         ");
    EXPECT_TRUE(h.At(20, 12).blink) << "the cursor stands behind the pasted word";
    h.Press(key::Enter);
    EXPECT_EQ(h.state().Lines[1], FitTo("apples", 70));
    EXPECT_EQ(h.state().Lines[2], FitTo("eggs", 70));
    EXPECT_EQ(h.state().Lines[3], BlankLine());
    EXPECT_EQ(CellsUtf8(h.screen(), 3, 8, 13), "apples");
    EXPECT_FALSE(Contains(h.Row(11), "Abandon")) << "no question was asked";
}

}  // namespace
}  // namespace quilm::test

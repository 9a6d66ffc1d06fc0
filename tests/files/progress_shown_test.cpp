// What a terminal shows while a file or the printer is slow: the screen as each operation
// began, with its progress text in place, for every command that reads or writes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/operation_log.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// The blanks that pad a text are compared too, so leftovers of a longer text under them would keep
// a screen from matching.
struct Shown {
    int row;
    int column;
    std::string text;
};

struct ProgressCase {
    const char* name;
    StartAt start;
    std::function<void(Headless&)> arrange;
    std::vector<std::string> keys;
    std::vector<Shown> shown;  // in this order, each on the screen some operation began with
};

// The width is taken after the conversion from UTF-8, so it counts screen cells and not bytes. The
// end column is inclusive: 10 cells from column 25 are columns 25 to 34.
std::string TextOf(const Screen& screen, const Shown& s) {
    const int width = static_cast<int>(FromUtf8(s.text).size());
    return CellsUtf8(screen, s.row, s.column, s.column + width - 1);
}

void NoFiles(Headless&) {}

// The Open case types no name, only "o" and Enter, so the file has to carry the name the program
// offers.
void ListFile(Headless& h) {
    ListStore lines;
    lines[1] = FitTo("apples", 70);
    h.directory().Write("LIST1.QLM", ListFileBytes(lines));
}

void ConfigurationFile(Headless& h) {
    h.directory().Write("QUILM.CFG",
                        "15,7,15,7,0,15,0,15,2,15,3,15,7,7,\"A:\\\",\"LIST1   \",\"Y\",\"Y\"\r\n");
}

// Edit types "apples" on line 1, then Print.
std::vector<std::string> EditThenPrint() {
    return Keys({{"e"}, Typed("apples"), {key::Enter, "p", "y"}});
}

// The order of the texts within a case matters, but other operations may come between them.
// SetupSave lists its row 16 text twice, around the row 19 texts, so that it must be there for the
// check as well as for the write.
const ProgressCase kProgressCases[] = {
    {"Open",
     StartAt::MainScreen,
     ListFile,
     {"o", key::Enter},
     {{16, 25, "Searching ...                  "}, {16, 25, "Reading ...                    "}}},
    {"Save",
     StartAt::MainScreen,
     NoFiles,
     {"s", key::Enter},
     {{16, 25, "Checking ...                   "}, {16, 25, "Writing ...                    "}}},
    {"Print",
     StartAt::MainScreen,
     NoFiles,
     EditThenPrint(),
     {{16, 28, "Printing ...             "}}},
    {"SetupSave",
     StartAt::MainScreen,
     NoFiles,
     SetupPassThenSave(),
     {{16, 10, "Writing to configuration file QUILM.CFG ... "},
      {19, 10, "Checking disk ...                    "},
      {16, 10, "Writing to configuration file QUILM.CFG ... "},
      {19, 10, "Writing file ...                     "}}},
    {"TitleScreen",
     StartAt::TitleScreen,
     ConfigurationFile,
     {},
     {{15, 10, " Searching for configuration file ...       "},
      {15, 10, " Reading configuration file ...             "}}},
};

// Each case runs the program once with a log attached, then looks through the logged screens for
// the expected texts in order.
class ProgressShown : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressShown, EachOperationBeginsWithItsProgressTextOnTheScreen) {
    const ProgressCase& c = GetParam();
    Headless h(c.start);
    OperationLog log(h.screen());
    // The log has to be attached before Begin, because the TitleScreen case presses no keys and
    // its file work is over once the program waits.
    h.files().WatchOperations(&log);
    // The files must be on disk before Begin for the same reason: the title screen looks for its
    // configuration while starting.
    c.arrange(h);
    h.Begin();
    h.Press(c.keys);
    // A depth other than 0 means that a begin was logged without its end.
    EXPECT_EQ(log.Depth(), 0) << "an operation never ended";
    // This index only moves forward, which enforces the order. It stays on a matching screen, so
    // one screen can satisfy two neighbouring entries, such as the row 16 and row 19 texts of
    // SetupSave.
    std::size_t next = 0;
    for (const Shown& wanted : c.shown) {
        while (next < log.Screens().size() && TextOf(log.Screens()[next], wanted) != wanted.text)
            ++next;
        // Running off the end means the text never came, or came only before the previous match.
        // The test stops here, since later entries would have no screens left to search.
        ASSERT_LT(next, log.Screens().size())
            << "no operation began with \"" << wanted.text << "\" at " << wanted.row << ","
            << wanted.column << " (after the ones before it); " << log.Screens().size()
            << " operations";
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ProgressShown, testing::ValuesIn(kProgressCases),
                         [](const testing::TestParamInfo<ProgressCase>& param) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and no duplicates, so a new case needs such a name.
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace quilm::test

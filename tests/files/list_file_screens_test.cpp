// What Open and Save show: prompts, fields, the progress text a failure stops at, the message.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/printers.h"
#include "support/text_checks.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// The operations a whole save takes; the last but one is the rename that puts the file in place.
long OperationsOfASave() {
    TestProgram probe;
    probe.files.FailOperation(0);
    probe.Keys({key::Enter});
    SaveCommand(probe.program);
    return probe.files.OperationsSinceFailureSet();
}

struct FailureCase {
    const char* name;
    std::function<void(Headless&)> arrange;
    std::string command;
    std::string progress;  // row 16 from column 25, where the failure stopped
    int messageColumn;
    std::string message;
};

class FailureScreenTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureScreenTest, ShowsTheMessageThenTheSamePromptAgain) {
    const FailureCase& c = GetParam();
    Headless h;
    h.Begin();
    c.arrange(h);
    h.Press({c.command, key::Enter});
    EXPECT_EQ(CellsUtf8(h.screen(), 16, 25, 55), c.progress);
    EXPECT_EQ(CellsUtf8(h.screen(), 11, c.messageColumn, c.messageColumn + c.message.size() - 1),
              c.message);
    const Cell messageCell = h.At(11, c.messageColumn);
    EXPECT_EQ(messageCell.foreground, 15);
    EXPECT_EQ(messageCell.background, 2);
    h.Press("x");  // the key is thrown away; the list window comes back and the prompt with it
    EXPECT_FALSE(Contains(CellsUtf8(h.screen(), 11, 20, 59), "press a key"));
    const bool open = c.command == "o";
    EXPECT_EQ(CellsUtf8(h.screen(), 16, 25, open ? 54 : 48),
              open ? "Open ...  filename ?  LIST1   " : "Save as...   ?  LIST1   ");
    EXPECT_EQ(CellsUtf8(h.screen(), 1, 58, 60), "Ovr");
    h.Press(key::Esc);
    EXPECT_FALSE(Contains(CellsUtf8(h.screen(), 16, 20, 59), "LIST1"));
    EXPECT_EQ(h.state().ListName, "new file");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureScreenTest,
    ::testing::Values(
        FailureCase{"open, no such file", [](Headless&) {}, "o", "Searching ...                  ",
                    24, "File not found...  (press a key)"},
        FailureCase{"open, the file ends early",
                    [](Headless& h) { h.directory().Write("LIST1.QLM", NumberedRecords(60)); }, "o",
                    "Reading ...                    ", 24, "File not found...  (press a key)"},
        FailureCase{"save, no such directory",
                    [](Headless& h) { h.state().Config.DataPath = "A:\\NONE\\"; }, "s",
                    "Checking ...                   ", 26, "Disk error...  (press a key)"},
        FailureCase{"save, the rename fails",
                    [](Headless& h) { h.files().FailOperation(OperationsOfASave() - 1); }, "s",
                    "Writing ...                    ", 26, "Disk error...  (press a key)"},
        FailureCase{"save, the fsync fails",
                    [](Headless& h) { h.files().FailOperationNamed("fsync"); }, "s",
                    "Writing ...                    ", 26, "Disk error...  (press a key)"},
        FailureCase{"save in place of a hard-linked list, cutting the file fails",
                    [](Headless& h) {
                        h.directory().Write("LIST1.QLM", NumberedRecords(99));
                        std::filesystem::create_hard_link(h.directory().Path() / "LIST1.QLM",
                                                          h.directory().Path() / "OTHER.QLM");
                        h.files().FailOperationNamed("truncate");
                    },
                    "s", "Writing ...                    ", 26, "Disk error...  (press a key)"}));

TEST(ListFileScreens, OpenRedrawsTheWholeScreenWithTheNewName) {
    Headless h;
    h.Begin();
    h.directory().Write("SHOP.QLM", NumberedRecords(99));
    h.Press("o");
    EXPECT_EQ(CellsUtf8(h.screen(), 16, 25, 54), "Open ...  filename ?  LIST1   ");
    EXPECT_EQ(h.At(16, 47).blink, true);
    h.Press(
        Keys({{key::Del, key::Del, key::Del, key::Del, key::Del}, Typed("Shop"), {key::Enter}}));
    EXPECT_TRUE(Contains(h.Row(1), "Using Shop    "));
    EXPECT_EQ(CellsUtf8(h.screen(), 4, 8, 13), "line 2");
    EXPECT_EQ(h.state().EntryMode, "Ovr");
}

// Lines from a file made elsewhere keep their bytes and lengths; the window shows 70 cells each.
TEST(ListFileScreens, ForeignLinesAreDrawnInTheirOwnCells) {
    Headless h;
    h.Begin();
    h.directory().Write(
        "LIST1.QLM", "\"\"\r\n\"" + Text(200, 'w') + "\"\r\n\"a\x01\x07\x1a" + NumberedRecords(96));
    h.Press({"o", key::Enter});
    // Byte 26 ends the data: the third record is "a", 1, 7 and the file has too few lines.
    EXPECT_EQ(CellsUtf8(h.screen(), 11, 24, 55), "File not found...  (press a key)");
    h.Press({"x", key::Esc});
    h.directory().Write("LIST1.QLM", "\"\"\r\n\"" + Text(200, 'w') +
                                         "\"\r\n\"a\x01\x07\t\rb\"\r\n" + NumberedRecords(96));
    h.Press({"o", key::Enter});
    EXPECT_EQ(h.state().Lines[3], Text("a\x01\x07\t\rb"));
    EXPECT_EQ(CellsUtf8(h.screen(), 3, 8, 77), std::string(70, ' '));
    EXPECT_EQ(CellsUtf8(h.screen(), 4, 8, 78), std::string(70, 'w') + " ");
    EXPECT_EQ(CellsUtf8(h.screen(), 5, 8, 14), "a☺•○♪b ");
    EXPECT_EQ(CellsUtf8(h.screen(), 6, 8, 13), "line 1");
    // The boxes' shadows take their characters from lines of any length.
    h.Press({"m", key::Esc, "p", "n"});
    EXPECT_EQ(h.state().Lines[2], Text(200, 'w'));
}

}  // namespace
}  // namespace quilm::test

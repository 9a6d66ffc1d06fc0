// A list saved, quilm quit and started again in the same directory, and the list opened: the
// file on disk holds exactly the records, and the lines come back under the name typed.
#include <gtest/gtest.h>

#include "e2e/quilm_terminal.h"
#include "support/fixtures.h"

namespace quilm::e2e {
namespace {

// Keys go to a real terminal and each result is awaited on screen before the next step depends on
// it. The first test carries a list through the disk from one process to the next, so the exit
// must precede the restart; the second checks that a failed open leaves the list's name alone.
TEST(ListFiles, SaveQuitStartAgainAndOpen) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.TypeLine("Apples, pears");
    t.WaitForList({"Apples, pears"});
    t.Press("Down");
    t.WaitForMarkerOnRow(4);
    t.TypeLine("Plums");
    t.WaitForList({"Apples, pears", "Plums"});

    t.Press("s");
    t.AnswerName("Save as...   ?", "Shop");
    t.WaitWhileText("Save as...");
    const CapturedScreen saved = t.WaitForList({"Apples, pears", "Plums"});
    EXPECT_EQ(saved.Cells(1, 64, 77), "Using new file") << "saving does not name the list";
    EXPECT_EQ(t.directory().Read("SHOP.QLM"),
              test::ListFileBytes(test::ListOf({"Apples, pears", "Plums"})))
        << "the name is stored in capitals";

    t.Press("q");
    t.WaitForText("QUIT?  (Y/N)");
    t.Press("y");
    ASSERT_EQ(t.WaitForExit(), 0);

    t.Restart();
    t.WaitForText(kPressAKey);
    t.Press("Enter");
    // Empty rows show that the new process starts without the old list, so the lines seen later
    // come from the file.
    t.WaitForList({"", ""});
    t.Press("o");
    t.AnswerName("Open ...  filename ?", "shop");
    const CapturedScreen opened = t.WaitForList({"Apples, pears", "Plums", ""});
    // Fourteen cells, 64 to 77: "Using ", four letters and four blanks.
    EXPECT_EQ(opened.Cells(1, 64, 77), "Using shop    ") << "the name as typed";
    EXPECT_EQ(opened.Cells(1, 58, 60), "Ovr") << "the name field's mode stays";
}

TEST(ListFiles, OpeningANameThatIsNotThereSaysSoAndAsksAgain) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.Press("o");
    t.AnswerName("Open ...  filename ?", "NONE");
    const CapturedScreen warning = t.WaitForText("File not found...  (press a key)");
    EXPECT_TRUE(ShowsColours(warning, 11, 24, 15, 2)) << "in the warning colours";
    t.Press("Enter");
    t.WaitForText("Open ...  filename ?");
    // Leaves the name field that came back after the warning.
    t.Press("Escape");
    const CapturedScreen back = t.WaitForList({""});
    EXPECT_EQ(back.Cells(1, 64, 77), "Using new file");
}

}  // namespace
}  // namespace quilm::e2e

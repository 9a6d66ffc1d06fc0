// In a real terminal: a list opened from a file made by an earlier run is rearranged and
// printed under the name it was opened as.
#include <gtest/gtest.h>

#include "e2e/quilm_terminal.h"
#include "support/fixtures.h"
#include "support/text_checks.h"

namespace quilm::e2e {
namespace {

using test::Contains;

TEST(ListFilesInTerminal, OpenMoveAndPrintUnderTheOpenedName) {
    QuilmTerminal t;
    t.directory().Write("SHOP.QLM", test::ListFileBytes(test::ListOf({"one", "two", "three"})));
    t.StartAtMainScreen();
    t.Press("o");
    t.AnswerName("Open ...  filename ?", "shop");
    const CapturedScreen opened = t.WaitForList({"one", "two", "three"});
    EXPECT_EQ(opened.Cells(1, 64, 77), "Using shop    ") << opened.Dump();

    t.Press("m");  // line 1 to line 3
    t.WaitForText("Move text to line ?");
    t.Type("3");
    t.Press("Enter");
    t.WaitForList({"two", "three", "one"});

    t.Press("p");
    t.WaitForText("Print this list ?  (Y/N)");
    t.Press("y");
    t.WaitUntil(
        [](const CapturedScreen& s) {
            return !s.Contains("Print this list") && !s.Contains("Printing");
        },
        "the list window back after printing");
    const std::string printed = t.directory().Read("LPT1.PRN");
    EXPECT_TRUE(Contains(printed, "   shop      on  "));
    EXPECT_TRUE(Contains(printed, "  1 two"));
    EXPECT_TRUE(Contains(printed, "  3 one"));
}

}  // namespace
}  // namespace quilm::e2e

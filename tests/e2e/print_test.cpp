// Printing the list: every printout is added to LPT1.PRN in the working directory, the heading
// names the list and the time, and a question answered no sends nothing.
#include <gtest/gtest.h>

#include <regex>

#include "e2e/quilm_terminal.h"

namespace quilm::e2e {
namespace {

const std::string kRule(80, '_');

void Print(QuilmTerminal& t, const std::string& answer) {
    t.Press("p");
    t.WaitForText("Print this list ?  (Y/N)");
    t.Press(answer);
    t.WaitWhileText("Print this list");
    t.WaitForList({});
}

TEST(Printing, PrintoutsFollowOneAnotherInTheFileOfThePrinter) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.TypeLine("Milk");
    t.WaitForList({"Milk"});
    t.Press({"Down", "Down"});
    t.WaitForMarkerOnRow(5);
    t.TypeLine("Eggs");
    t.WaitForList({"Milk", "", "Eggs"});

    Print(t, "y");
    const std::string first = t.directory().Read("LPT1.PRN");
    // Defaults: a heading with the date and time, and double spacing.
    const std::regex printout(
        kRule + "\r\n\r\n   new file  on  \\d\\d-\\d\\d-\\d{4}  at  \\d\\d:\\d\\d:\\d\\d\r\n" +
        kRule + "\r\n\r\n\r\n  1 " + ListLine("Milk") + "\r\n\r\n  2 " + ListLine("") +
        "\r\n\r\n  3 " + ListLine("Eggs") + "\r\n\r\n" + kRule + "\r\n\r\n\f\r\n");
    EXPECT_TRUE(std::regex_match(first, printout)) << first;

    Print(t, "Escape");
    EXPECT_EQ(t.directory().Read("LPT1.PRN"), first) << "no printout after Esc";
    Print(t, "Y");
    const std::string both = t.directory().Read("LPT1.PRN");
    ASSERT_EQ(both.size(), 2 * first.size());
    EXPECT_TRUE(std::regex_match(both.substr(first.size()), printout)) << "the second sheet";
}

}  // namespace
}  // namespace quilm::e2e

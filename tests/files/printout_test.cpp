// The printout byte for byte, as the printer port appends it to its device file: PRINTER.OUT
// here, since LPT1.PRN is the printer port itself on Windows.
#include "files/printout.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/printers.h"
#include "support/temp_directory.h"
#include "support/text_checks.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

const char* const kDevice = "PRINTER.OUT";
// At 80 columns the rule is wider than a printed line, whose number, blank and text fill 74.
const Text kRule(80, '_');
const Text kEnd = "\r\n";

struct LayoutCase {
    const char* name;
    bool heading;
    bool doubleSpacing;
    Text expected;
};

const Text kOpening = kRule + kEnd + kEnd;
const Text kHeading =
    "   SHOP      on  12-23-2026  at  09:30:15" + kEnd + kRule + kEnd + kEnd + kEnd;
// A printed line is the number right-aligned in three columns, a blank, 70 characters of text and
// CR LF: 3 + 1 + 70 + 2 = 76 bytes.
const Text kLine1 = "  1 " + FitTo("one", 70) + kEnd;
const Text kLine2 = "  2 " + Blanks(70) + kEnd;
const Text kLine3 = "  3 " + FitTo("three", 70) + kEnd;
const Text kClosing = kRule + kEnd + kEnd + "\f" + kEnd;

class PrintoutTest : public ::testing::TestWithParam<LayoutCase> {
  protected:
    PrintoutTest() : files(dir.Path()), printer(files, kDevice) {}
    TempDirectory dir;
    FileServices files;
    PrinterPort printer;
};

TEST_P(PrintoutTest, SendsTheLayout) {
    ListStore lines;
    lines[1] = FitTo("one", 70);
    lines[3] = FitTo("three", 70);
    PrintoutLayout layout;
    if (GetParam().heading) layout.heading = PrintoutHeading{"SHOP    ", "12-23-2026", "09:30:15"};
    layout.doubleSpacing = GetParam().doubleSpacing;
    SendPrintout(printer, lines, LastPrintedLine(lines), layout);
    printer.EndPrintout();
    EXPECT_EQ(dir.Read(kDevice), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PrintoutTest,
    ::testing::Values(
        LayoutCase{"heading, single", true, false,
                   kOpening + kHeading + kLine1 + kLine2 + kLine3 + kClosing},
        LayoutCase{"heading, double", true, true,
                   kOpening + kHeading + kLine1 + kEnd + kLine2 + kEnd + kLine3 + kEnd + kClosing},
        LayoutCase{"plain, single", false, false, kOpening + kLine1 + kLine2 + kLine3 + kClosing},
        LayoutCase{"plain, double", false, true,
                   kOpening + kLine1 + kEnd + kLine2 + kEnd + kLine3 + kEnd + kClosing}));

TEST(LastPrintedLine, IsTheLastLineThatIsNotSeventyBlanks) {
    ListStore lines;
    // An empty store gives 0, which is no line number here, as the lines count from 1.
    EXPECT_EQ(LastPrintedLine(lines), 0);
    lines[1] = FitTo("a", 70);
    EXPECT_EQ(LastPrintedLine(lines), 1);
    lines[99] = "";  // a line of another length counts as text
    EXPECT_EQ(LastPrintedLine(lines), 99);
}

TEST(Printout, NumbersFromTenOnTakeOneBlank) {
    TempDirectory dir;
    FileServices files(dir.Path());
    PrinterPort printer(files, kDevice);
    ListStore lines;
    lines[7] = FitTo("seven", 70);
    lines[42] = FitTo("forty-two", 70);
    SendPrintout(printer, lines, 42, PrintoutLayout{});
    printer.EndPrintout();
    const Text printed = dir.Read(kDevice);
    EXPECT_TRUE(Contains(printed, kEnd + "  7 " + FitTo("seven", 70) + kEnd));
    EXPECT_TRUE(Contains(printed, kEnd + " 10 " + Blanks(70) + kEnd));
    EXPECT_TRUE(Contains(printed, kEnd + " 42 " + FitTo("forty-two", 70) + kEnd + kRule));
    EXPECT_EQ(printed.size(), kOpening.size() + 42 * 76 + kClosing.size());
}

TEST(Printout, PrintoutsAreAppended) {
    TempDirectory dir;
    dir.Write(kDevice, "earlier");
    FileServices files(dir.Path());
    PrinterPort printer(files, kDevice);
    ListStore lines;
    lines[1] = FitTo("one", 70);
    SendPrintout(printer, lines, 1, PrintoutLayout{});
    printer.EndPrintout();
    EXPECT_EQ(dir.Read(kDevice), "earlier" + kOpening + kLine1 + kClosing);
}

}  // namespace
}  // namespace quilm::test

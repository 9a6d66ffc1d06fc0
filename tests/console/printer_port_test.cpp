// The printer port: its 80-column rule and printouts appended to the device file. The device
// file here is PRINTER.OUT, since LPT1.PRN is the printer port itself on Windows.
#include "console/printer_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/printers.h"
#include "support/temp_directory.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

using test::TempDirectory;

// Sends texts and line ends to a PrinterPort and compares the bytes that reach a real file in a
// temporary directory. The port holds a printout back until EndPrintout, which appends it to the
// device or throws PrinterFailure; AbandonPrintout drops it. Whichever way a printout finishes,
// the column is 0 again and nothing of it shows up in the next one. The failure tests put a
// directory in the device's place or make one file operation at a time fail.
const char* const kDevice = "PRINTER.OUT";

// A step sent to the printer: a text, or a line end when `newLine` is set.
struct Step {
    // Ignored when `newLine` is set.
    Text text;
    bool newLine = false;
};

Step T(const Text& text) {
    return {text, false};
}
const Step kNewLine{"", true};

struct ColumnCase {
    const char* name;
    std::vector<Step> steps;
    // The whole device file after EndPrintout, with the line ends the port put in by itself.
    std::string printed;
    // The column before EndPrintout, which would set it to 0.
    int columnAfter;
};

// A second letter for the next text lets a row show where one text stops and the other starts.
Text X(int count, char c = 'x') {
    return Text(count, c);
}

class ColumnRule : public testing::TestWithParam<ColumnCase> {};

// Plays the steps into one printout on a fresh directory, so the file holds this row's output
// alone.
TEST_P(ColumnRule, SendsLineEndsWhereTheRuleSays) {
    const ColumnCase& c = GetParam();
    TempDirectory directory;
    FileServices files(directory.Path());
    PrinterPort printer(files, kDevice);
    for (const Step& step : c.steps) {
        if (step.newLine) {
            printer.PrinterNewLine();
        } else {
            printer.PrinterText(step.text);
        }
    }
    EXPECT_EQ(printer.Column(), c.columnAfter);
    printer.EndPrintout();
    EXPECT_EQ(directory.Read(kDevice), c.printed);
    EXPECT_EQ(printer.Column(), 0);
}

// A line that reaches 80 is ended at once: 30 + 50 gives a line end and column 0, and a line end
// sent after 80 characters therefore leaves an empty line. A text that would pass 80 gets a line
// end first: 50 + 40 is 90, so the 40 start a new line. For 100 characters this happens even at
// column 0, hence the leading line end before 80 and 20. EndPrintout adds no line end of its own,
// as "abcde" shows.
INSTANTIATE_TEST_SUITE_P(
    PrinterPort, ColumnRule,
    testing::Values(ColumnCase{"a short text and a line end", {T("abc"), kNewLine}, "abc\r\n", 0},
                    ColumnCase{"a text stays on its line", {T("abc"), T("de")}, "abcde", 5},
                    ColumnCase{"80 characters then a line end leave an empty line",
                               {T(X(80)), kNewLine},
                               X(80) + "\r\n\r\n",
                               0},
                    ColumnCase{"texts filling a line exactly end it",
                               {T(X(30)), T(X(50, 'y'))},
                               X(30) + X(50, 'y') + "\r\n",
                               0},
                    ColumnCase{"a text that does not fit starts a new line first",
                               {T(X(50)), T(X(40, 'y'))},
                               X(50) + "\r\n" + X(40, 'y'),
                               40},
                    ColumnCase{"a text longer than a line wraps at 80",
                               {T(X(100))},
                               "\r\n" + X(80) + "\r\n" + X(20),
                               20},
                    ColumnCase{"a line end returns to column 0",
                               {T(X(70)), kNewLine, T(X(70, 'y'))},
                               X(70) + "\r\n" + X(70, 'y'),
                               70},
                    ColumnCase{
                        "a form feed counts as a column", {T(X(79)), T("\f")}, X(79) + "\f\r\n", 0},
                    ColumnCase{"an empty text sends nothing", {T(""), T("a")}, "a", 1}));

TEST(PrinterPort, PrintoutsAreAppendedOneAfterAnother) {
    TempDirectory directory;
    // Content from before the port existed, which both printouts must leave in place.
    directory.Write(kDevice, "earlier\f\r\n");
    FileServices files(directory.Path());
    PrinterPort printer(files, kDevice);
    printer.PrinterText("first");
    printer.PrinterNewLine();
    EXPECT_EQ(directory.Read(kDevice), "earlier\f\r\n") << "a printout is sent at its end";
    printer.EndPrintout();
    printer.PrinterText("second");
    printer.PrinterNewLine();
    printer.EndPrintout();
    EXPECT_EQ(directory.Read(kDevice), "earlier\f\r\nfirst\r\nsecond\r\n");
}

TEST(PrinterPort, NothingPrintedLeavesTheDeviceAlone) {
    TempDirectory directory;
    FileServices files(directory.Path());
    PrinterPort printer(files, kDevice);
    printer.EndPrintout();
    printer.PrinterText("dropped");
    printer.AbandonPrintout();
    EXPECT_EQ(printer.Column(), 0);
    // Ending after the abandoned text shows that nothing was kept: had "dropped" still been held,
    // this call would have created the file.
    printer.EndPrintout();
    EXPECT_FALSE(directory.Exists(kDevice));
}

TEST(PrinterPort, ADeviceThatIsADirectoryIsAPrinterFailure) {
    TempDirectory directory;
    std::filesystem::create_directory(directory.Path() / kDevice);
    FileServices files(directory.Path());
    PrinterPort printer(files, kDevice);
    printer.PrinterText("lost");
    EXPECT_THROW(printer.EndPrintout(), PrinterFailure);
    EXPECT_EQ(printer.Column(), 0);
}

// Opening, writing and closing the device: a failure of each is a printer failure, and the
// next printout goes out whole on its own.
TEST(PrinterPort, EveryFailingStepIsAPrinterFailure) {
    TempDirectory directory;
    FileServices files(directory.Path());
    PrinterPort printer(files, kDevice);
    // The number of the file operation that is to fail, counted anew in each round.
    long failing = 1;
    // Each round lets the failure fall one operation later. Rounds 1 to 5 throw; in round 6 the
    // printout is done before a sixth operation comes, so it succeeds and the loop ends.
    for (;; ++failing) {
        // Stops the test if no round ever succeeds, as the loop has no other bound.
        ASSERT_LT(failing, 10);
        files.FailOperation(failing);
        printer.PrinterText("page");
        try {
            printer.EndPrintout();
            break;
        } catch (const PrinterFailure&) {
        }
        // A failed round may leave a file behind. Without it each round starts from the same
        // state, and the last one cannot append to an earlier "page". Removing a file that is not
        // there is no error.
        std::filesystem::remove(directory.Path() / kDevice);
    }
    EXPECT_EQ(failing, 6) << "examine, open (the refusal of a planted name), open, write and close "
                             "each failed once";
    // A single "page" shows that the text of the five failed printouts was not carried along.
    EXPECT_EQ(directory.Read(kDevice), "page");
}

}  // namespace
}  // namespace quilm

// Record files and the printer tell their watch while they work, so that a terminal can show the
// progress text of a slow one; every span ends, also when the operation fails.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "console/printer_port.h"
#include "console/record_file.h"
#include "support/operation_log.h"
#include "support/printers.h"
#include "support/temp_directory.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

using test::OperationLog;
using test::TempDirectory;

struct Work {
    TempDirectory directory;
    Screen screen;
    FileServices files{directory.Path()};
    // Any file will do: on Windows LPT1.PRN is the printer port itself.
    PrinterPort printer{files, "PRINTOUT.TXT"};
    OperationLog log{screen};
    Work() { files.WatchOperations(&log); }
};

// Writes and then reads the same file, so a forced failure can strike either half. A throw skips
// the rest, and the local RecordFile is destroyed before the caller looks at the log.
void SaveAndOpen(Work& w) {
    RecordFile file(w.files);
    file.OpenOutput("LIST1.QLM");
    file.WriteString("apples");
    file.EndRecord();
    file.CloseFile();
    file.OpenInput("LIST1.QLM");
    file.ReadStringField();
    file.CloseFile();
}

void Print(Work& w) {
    w.printer.PrinterText("apples");
    w.printer.PrinterNewLine();
    w.printer.EndPrintout();
}

struct WatchCase {
    const char* name;
    std::function<void(Work&)> work;
};

class Watched : public testing::TestWithParam<WatchCase> {};

TEST_P(Watched, EverySpanEndsAlsoWhenAnOperationFails) {
    const WatchCase& c = GetParam();
    // Pass 0 forces no failure, and each later pass fails one operation further on, until the work
    // gets through.
    for (long failAt = 0;; ++failAt) {
        SCOPED_TRACE(testing::Message() << "failing operation " << failAt);
        Work w;
        w.files.FailOperation(failAt);
        bool failed = false;
        try {
            c.work(w);
        } catch (const std::runtime_error&) {
            failed = true;
        }
        EXPECT_EQ(w.log.Depth(), 0);
        EXPECT_FALSE(w.log.Screens().empty()) << "no operation was watched";
        // The first pass succeeds by design, so success ends the loop only from pass 1 on.
        if (!failed && failAt > 0) break;  // past the last operation
        ASSERT_LT(failAt, 50) << "the work never got through";
    }
}

INSTANTIATE_TEST_SUITE_P(SlowOperation, Watched,
                         testing::Values(WatchCase{"RecordFiles", SaveAndOpen},
                                         WatchCase{"Printer", Print}),
                         [](const testing::TestParamInfo<WatchCase>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a case name must not hold blanks.
                             return std::string(param.param.name);
                         });

TEST(SlowOperation, TheScreenIsTakenAsTheOperationBegins) {
    Work w;
    w.screen.PrintLineAt(16, 28, "Printing ...");
    Print(w);
    // The clearing shows that the log kept a picture from the start of the operation. Column 28 is
    // offset 27 in the row text.
    w.screen.ClearScreen();
    ASSERT_EQ(w.log.Screens().size(), 1u) << "one span for the whole printout";
    EXPECT_EQ(w.log.Screens()[0].RowText(16).substr(27, 12), "Printing ...");
}

TEST(SlowOperation, NothingToPrintIsNoOperation) {
    Work w;
    w.printer.EndPrintout();
    EXPECT_TRUE(w.log.Screens().empty());
}

}  // namespace
}  // namespace quilm

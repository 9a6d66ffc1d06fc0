// The printer port's device file as a pipe, which only POSIX can make with mkfifo; LPT1.PRN is
// the device file a port takes when given none.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "console/printer_port.h"
#include "support/temp_directory.h"

namespace quilm {
namespace {

using test::TempDirectory;

TEST(PrinterPort, APipeNobodyReadsIsAPrinterFailureNotAWait) {
    TempDirectory directory;
    ASSERT_EQ(::mkfifo((directory.Path() / "LPT1.PRN").c_str(), 0600), 0);
    FileServices files(directory.Path());
    PrinterPort printer(files);
    printer.PrinterText("lost");
    EXPECT_THROW(printer.EndPrintout(), PrinterFailure);
}

}  // namespace
}  // namespace quilm

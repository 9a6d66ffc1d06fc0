// Printouts on Windows go to a printer of the spooler as raw jobs; one that is not there is a
// printer error that names it, as a print command's failure is.
#include "windows/windows_printer.h"

#include <gtest/gtest.h>

#include "console/file_services.h"
#include "console/printer_port.h"
#include "support/temp_directory.h"

namespace quilm::test {
namespace {

TEST(WindowsPrinter, APrinterThatIsNotThereIsAFailureThatNamesIt) {
    WindowsPrinter printer("No Such Printer", PrintCharset::Utf8);
    const std::optional<std::string> failure = printer.Spool("apples\r\n\f\r\n");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->rfind("printer \"No Such Printer\": ", 0), 0u) << *failure;
}

TEST(WindowsPrinter, ThroughThePrinterPortItIsAPrinterErrorAndNoFileIsWritten) {
    TempDirectory dir;
    FileServices files(dir.Path());
    PrinterPort port(files);
    WindowsPrinter printer("No Such Printer", PrintCharset::Cp437);
    port.SendPrintoutsTo(printer);
    port.PrinterText("apples");
    port.PrinterNewLine();
    EXPECT_THROW(port.EndPrintout(), PrinterFailure);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(WindowsPrinter, OnlyLpt1PrnInAnyCaseMeansThePortItself) {
    EXPECT_TRUE(PrintsToThePort("LPT1.PRN"));
    EXPECT_TRUE(PrintsToThePort("lpt1.prn"));
    EXPECT_FALSE(PrintsToThePort(nullptr));
    EXPECT_FALSE(PrintsToThePort(""));
    EXPECT_FALSE(PrintsToThePort("LPT1"));
    EXPECT_FALSE(PrintsToThePort("Office Laser"));
}

}  // namespace
}  // namespace quilm::test

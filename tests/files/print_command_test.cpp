// PrintCommand: the question, what is sent for each setting, the empty list, a printer failure.
// The port's device file is PRINTER.OUT here, since LPT1.PRN is the printer port itself on Windows.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/headless.h"
#include "support/printers.h"
#include "support/recording_runner.h"
#include "support/text_checks.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;

const char* const kDevice = "PRINTER.OUT";
// The line of 80 underscores that opens and closes a printout and also stands under the heading.
const Text kRule(80, '_');

class PrintTest : public ::testing::Test {
  protected:
    EntryPoint Print(const std::vector<std::string>& keys) {
        t.Keys(keys);
        const EntryPoint next = PrintCommand(t.program);
        EXPECT_EQ(t.keyboard.Remaining(), 0u);
        return next;
    }
    Text Printed() { return t.directory.Read(kDevice); }
    TestProgram t{kDevice};
};

TEST_F(PrintTest, NoAnswerSendsNothing) {
    t.state().Lines[1] = FitTo("one", 70);
    for (const std::string& no : std::vector<std::string>{"n", "N", key::Esc}) {
        EXPECT_EQ(Print({"x", key::Down, no}), EntryPoint::RedrawList);
        EXPECT_FALSE(t.directory.Exists(kDevice));
    }
    EXPECT_EQ(CellsUtf8(t.screen, 16, 28, 51), "Print this list ?  (Y/N)");
}

TEST_F(PrintTest, AnEmptyListPrintsNothingAndShowsNoProgress) {
    EXPECT_EQ(Print({"y"}), EntryPoint::RedrawList);
    EXPECT_FALSE(t.directory.Exists(kDevice));
    EXPECT_EQ(CellsUtf8(t.screen, 16, 28, 51), "Print this list ?  (Y/N)");
}

struct SettingCase {
    const char* name;
    Text doubleSpacing;
    Text heading;
    bool doubled;
    bool headed;
};

class PrintSettingTest : public PrintTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(PrintSettingTest, OnlyYAndSmallYSwitchAFeatureOn) {
    t.state().Config.DoubleSpacing = GetParam().doubleSpacing;
    t.state().Config.DateTimeHeading = GetParam().heading;
    // The name keeps its blanks up to 8 characters, so the heading has six blanks before "on":
    // four from the name and two of its own.
    t.state().ListName = "SHOP    ";
    t.state().Lines[7] = FitTo("seven", 70);
    Print({"Y"});
    const Text heading = "   SHOP      on  12-23-2026  at  09:30:15\r\n" + kRule + "\r\n\r\n\r\n";
    Text lines;
    for (int n = 1; n <= 7; ++n) {
        // The number takes three places, right-aligned, then a blank and the 70 characters. Two
        // fixed blanks are enough here because n stays below 10.
        lines +=
            "  " + std::to_string(n) + " " + (n == 7 ? FitTo("seven", 70) : Blanks(70)) + "\r\n";
        // Double spacing adds an empty line after each line, the last one included.
        if (GetParam().doubled) lines += "\r\n";
    }
    // The heading stands between the opening rule and the lines, and a form feed after the closing
    // rule ends the page.
    const Text expected =
        kRule + "\r\n\r\n" + (GetParam().headed ? heading : "") + lines + kRule + "\r\n\r\n\f\r\n";
    EXPECT_EQ(Printed(), expected);
    // The progress text is filled to 31 cells, which wipes out the longer question that stood in
    // the same place.
    EXPECT_EQ(CellsUtf8(t.screen, 16, 28, 58), "Printing ...                   ");
    EXPECT_EQ(t.screen.At(16, 28).foreground, 15);
    EXPECT_EQ(t.screen.At(16, 28).background, 3);
}

INSTANTIATE_TEST_SUITE_P(Settings, PrintSettingTest,
                         ::testing::Values(SettingCase{"both on", "Y", "Y", true, true},
                                           SettingCase{"small y", "y", "y", true, true},
                                           SettingCase{"both off", "N", "n", false, false},
                                           SettingCase{"other values are off", "X", "", false,
                                                       false},
                                           SettingCase{"heading only", "N", "Y", false, true}));

// Keeps the order in which the clock is asked.
class RecordingClock final : public Clock {
  public:
    // The two methods add their names here in the order of the calls; the printed heading alone
    // could not show that order.
    std::string calls;
    std::string DateText() override {
        calls += "date ";
        return "01-02-2027";
    }
    std::string TimeText() override {
        calls += "time ";
        return "23:59:59";
    }
};

TEST(PrintCommand, TakesTheDateBeforeTheTime) {
    TestProgram t{kDevice};
    RecordingClock clock;
    Program program{Console{t.screen, t.keyboard, clock, t.files, t.printer}, ProgramState{}};
    program.state.Lines[1] = FitTo("one", 70);
    t.Keys({"y"});
    PrintCommand(program);
    EXPECT_EQ(clock.calls, "date time ");
    EXPECT_TRUE(
        Contains(t.directory.Read(kDevice), "   new file  on  01-02-2027  at  23:59:59\r\n"));
}

// The system's own reason when a folder is opened to write: "Is a directory" on Linux, while
// Windows refuses the open itself with "Permission denied".
std::string ReasonForWritingToAFolder(const fs::path& folder) {
    errno = 0;
    std::FILE* file = std::fopen(folder.string().c_str(), "ab");
    EXPECT_EQ(file, nullptr) << "a folder opened to write";
    if (file != nullptr) std::fclose(file);
    return std::strerror(errno);
}

TEST_F(PrintTest, APrinterFailureIsShownAndTheListKept) {
    fs::create_directory(t.directory.Path() / kDevice);
    t.state().Lines[1] = FitTo("one", 70);
    const ListStore before = t.state().Lines;
    EXPECT_EQ(Print({"y", "q"}), EntryPoint::RedrawList);
    EXPECT_EQ(CellsUtf8(t.screen, 11, 24, 54), "Printer error...  (press a key)");
    EXPECT_EQ(t.screen.At(11, 24).background, 2);
    for (int n = 1; n <= kListLines; ++n) EXPECT_EQ(t.state().Lines[n], before[n]);
    EXPECT_EQ(t.state().Failures.Report(),
              "quilm: printing failed: open " + (t.directory.Path() / kDevice).string() + ": " +
                  ReasonForWritingToAFolder(t.directory.Path() / kDevice) + "\n");
    // The dropped printout leaves nothing behind: the next one starts at column 0.
    fs::remove(t.directory.Path() / kDevice);
    Print({"y"});
    EXPECT_EQ(Printed().substr(0, 84), kRule + "\r\n\r\n");
}

TEST_F(PrintTest, AFailedWriteToTheDeviceFileNamesIt) {
    t.state().Lines[1] = FitTo("one", 70);
    t.files.FailOperationNamed("write");
    Print({"y", "q"});
    EXPECT_EQ(t.state().Failures.Report(),
              "quilm: printing failed: " + (t.directory.Path() / kDevice).string() +
                  ": write: injected failure\n");
}

struct SpooledCase {
    const char* name;
    CommandOutcome outcome;
    bool failureShown;  // and kept for standard error
};

class PrintThroughACommand : public PrintTest, public ::testing::WithParamInterface<SpooledCase> {
  protected:
    // Declared before the spooler, because members are set up in this order and the spooler is
    // built from the runner.
    RecordingRunner runner;
    PrintSpooler spooler{runner, {"lp -d office", PrintCharset::Utf8}};
};

TEST_P(PrintThroughACommand, TheJobGoesToTheCommandWhileTheProgressShows) {
    t.printer.SendPrintoutsTo(spooler);
    runner.outcome = GetParam().outcome;
    runner.reason = "lp: The printer or class does not exist.";
    std::string shownWhileRunning;
    runner.during = [&] { shownWhileRunning = CellsUtf8(t.screen, 16, 28, 58); };
    t.state().Config.DateTimeHeading = "N";
    t.state().Config.DoubleSpacing = "N";
    t.state().Lines[1] = FitTo("Caf\x82", 70);
    const ListStore before = t.state().Lines;
    Print(GetParam().failureShown ? std::vector<std::string>{"y", "q"}
                                  : std::vector<std::string>{"y"});
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0].command, "lp -d office");
    EXPECT_EQ(runner.runs[0].input,
              kRule + "\r\n\r\n  1 Café" + Blanks(66) + "\r\n" + kRule + "\r\n\r\n");
    EXPECT_EQ(shownWhileRunning, "Printing ...                   ");
    EXPECT_EQ(CellsUtf8(t.screen, 11, 24, 54) == "Printer error...  (press a key)",
              GetParam().failureShown);
    for (int n = 1; n <= kListLines; ++n) EXPECT_EQ(t.state().Lines[n], before[n]);
    EXPECT_FALSE(t.directory.Exists(kDevice));
    EXPECT_EQ(
        t.state().Failures.Report(),
        GetParam().failureShown
            ? "quilm: printing failed: lp -d office: lp: The printer or class does not exist.\n"
            : "");
}

TEST_F(PrintTest, EachFailedPrintoutIsOneLineOfTheReport) {
    RecordingRunner runner;
    PrintSpooler spooler{runner, {"lp -d 'no such'", PrintCharset::Utf8}};
    t.printer.SendPrintoutsTo(spooler);
    t.state().Lines[1] = FitTo("one", 70);
    runner.outcome = CommandOutcome::Failed;
    runner.reason = "exited with status 1";
    Print({"y", "q"});
    runner.outcome = CommandOutcome::Done;
    Print({"y"});
    runner.outcome = CommandOutcome::TimedOut;
    runner.reason = "timed out after 10 s";
    Print({"y", "q"});
    EXPECT_EQ(t.state().Failures.Report(),
              "quilm: printing failed: lp -d 'no such': exited with status 1\n"
              "quilm: printing failed: lp -d 'no such': timed out after 10 s\n");
}

// The four ways to fail show the same message; just Done counts as printed.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PrintThroughACommand,
    ::testing::Values(SpooledCase{"taken", CommandOutcome::Done, false},
                      SpooledCase{"not started", CommandOutcome::NotStarted, true},
                      SpooledCase{"failed", CommandOutcome::Failed, true},
                      SpooledCase{"input left", CommandOutcome::InputNotTaken, true},
                      SpooledCase{"timed out", CommandOutcome::TimedOut, true}));

TEST(PrintCommand, ThroughTheMainLoop) {
    Headless h(StartAt::MainScreen, {}, kDevice);
    h.Begin();
    h.state().Lines[1] = FitTo("one", 70);
    h.Press("p");
    EXPECT_EQ(CellsUtf8(h.screen(), 16, 28, 51), "Print this list ?  (Y/N)");
    h.Press("y");
    EXPECT_FALSE(Contains(CellsUtf8(h.screen(), 16, 20, 59), "Print"));
    EXPECT_TRUE(Contains(h.directory().Read(kDevice), "  1 one"));
    h.files().FailOperation(1);
    h.Press(std::vector<std::string>{"p", "y"});
    EXPECT_EQ(CellsUtf8(h.screen(), 11, 24, 54), "Printer error...  (press a key)");
    h.Press("x");
    EXPECT_FALSE(Contains(CellsUtf8(h.screen(), 11, 20, 59), "Printer"));
}

}  // namespace
}  // namespace quilm::test

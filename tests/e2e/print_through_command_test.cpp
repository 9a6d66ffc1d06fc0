// Printing through a print command of the user's choice: the job on its standard input as
// UTF-8, the screen kept while it runs, its own output kept off the screen, a failing command
// answered with the printer error, and a stop while it runs ending everything cleanly.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "e2e/quilm_terminal.h"
#include "e2e/run_command.h"
#include "support/text_checks.h"

namespace quilm::e2e {
namespace {

using test::Contains;

const std::string kRule(80, '_');

// Tries to talk on the terminal itself, takes the job, talks on both of its outputs, says it has
// the job, then waits for the test.
const std::string kTalkativeCommand =
    "{ echo NOISY TTY > /dev/tty; } 2>/dev/null; "
    "cat > job.txt && echo NOISY OUT && echo NOISY ERR >&2 && touch taken && "
    "while [ ! -e go ]; do sleep 0.02; done";

void StartPrinting(QuilmTerminal& t, const std::vector<std::string>& environment,
                   const std::vector<std::string>& arguments = {}) {
    t.SetEnvironment(environment);
    t.StartAtMainScreen(arguments);
    t.TypeLine("Café £3");
    t.WaitForList({"Café £3"});
    t.Press("p");
    t.WaitForText("Print this list ?  (Y/N)");
    t.Press("y");
}

TEST(PrintCommand, TheJobGoesToTheCommandAsUtf8WhileTheScreenShowsTheProgress) {
    QuilmTerminal t;
    StartPrinting(t, {"LANG=C.UTF-8", "QUILM_PRINT_COMMAND=" + kTalkativeCommand});
    t.WaitForFile("taken");
    const CapturedScreen running = t.WaitForText("Printing ...");
    EXPECT_FALSE(running.Contains("NOISY")) << running.Dump();
    t.directory().Write("go", "");
    t.WaitWhileText("Printing ...");
    const CapturedScreen after = t.WaitForList({"Café £3"});
    EXPECT_FALSE(after.Contains("NOISY")) << after.Dump();
    // The defaults: a heading and double spacing; no form feed at the end.
    const std::string job = t.directory().Read("job.txt");
    const std::string lines =
        "\r\n\r\n\r\n  1 " + ListLine("Café £3") + "\r\n\r\n" + kRule + "\r\n\r\n";
    ASSERT_GT(job.size(), lines.size());
    EXPECT_EQ(job.substr(job.size() - lines.size()), lines);
    const std::string opening = kRule + "\r\n\r\n   new file  on  ";
    EXPECT_EQ(job.substr(0, opening.size()), opening);
    EXPECT_FALSE(t.directory().Exists("LPT1.PRN"));
}

TEST(PrintCommand, RawBytesForAQueueThatTakesCodePage437) {
    QuilmTerminal t;
    StartPrinting(t, {"LANG=C.UTF-8", "QUILM_PRINT_COMMAND=cat > job.txt && touch taken",
                      "QUILM_PRINT_CHARSET=CP437"});
    t.WaitForFile("taken");
    t.WaitForList({"Café £3"});
    const std::string job = t.directory().Read("job.txt");
    EXPECT_TRUE(Contains(job,
                         "  1 Caf\x82 \x9C"
                         "3" +
                             std::string(63, ' ') + "\r\n"));
    EXPECT_TRUE(job.ends_with(kRule + "\r\n\r\n\f\r\n"));
}

TEST(PrintCommand, TheOptionWinsOverTheEnvironment) {
    QuilmTerminal t;
    StartPrinting(t, {"LANG=C.UTF-8", "QUILM_PRINT_COMMAND=exit 1", "QUILM_PRINTER=nowhere"},
                  {"--print-command", "cat > job.txt && touch taken"});
    t.WaitForFile("taken");
    t.WaitForList({"Café £3"});
    EXPECT_TRUE(Contains(t.directory().Read("job.txt"), "  1 Café £3 "));
}

TEST(PrintCommand, ACommandThatFailsShowsThePrinterError) {
    QuilmTerminal t;
    StartPrinting(t, {"LANG=C.UTF-8", "QUILM_PRINT_COMMAND=cat > /dev/null; exit 1"});
    t.WaitForText("Printer error...  (press a key)");
    t.Press("x");
    t.WaitWhileText("Printer error");
    t.WaitForList({"Café £3"});
    EXPECT_FALSE(t.directory().Exists("LPT1.PRN"));
}

TEST(PrintCommand, AnUnknownCharsetIsBadUsageBeforeAnythingIsDone) {
    const CommandResult result =
        RunCommand({QUILM_BINARY}, {"QUILM_PRINT_CHARSET=latin1", "QUILM_PRINTER=office"});
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.output.starts_with(
        "quilm: QUILM_PRINT_CHARSET is \"latin1\"; it can be UTF-8 (the default) or CP437\n"
        "Usage: quilm [--print-command CMD] [NAME]\n"))
        << result.output;
}

// Whether process `pid` still exists, a zombie included.
bool ProcessExists(const std::string& pid) {
    return std::ifstream("/proc/" + pid + "/stat").good();
}

TEST(PrintCommand, AStopWhileTheCommandRunsEndsTheProgramAndTheCommand) {
    QuilmTerminal t;
    StartPrinting(t, {"LANG=C.UTF-8",
                      "QUILM_PRINT_COMMAND=echo $$ > pid.part && "
                      "mv pid.part pid && exec sleep 60"});
    t.WaitForFile("pid");
    t.WaitForText("Printing ...");
    std::string pid = t.directory().Read("pid");
    pid.pop_back();
    ASSERT_TRUE(ProcessExists(pid));
    t.Signal(SIGTERM);
    EXPECT_EQ(t.WaitForExit(), 128 + SIGTERM);
    ExpectTerminalGivenBack(t);
    EXPECT_FALSE(ProcessExists(pid)) << "the print command was left behind";
    // The changed list is rescued as after any SIGTERM.
    EXPECT_TRUE(t.directory().Exists("RESCUE01.QLM"));
}

}  // namespace
}  // namespace quilm::e2e

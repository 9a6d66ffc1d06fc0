// Printing through a real spooler: the program prints with lp to a raw queue of the test's own
// cupsd, and the bytes that reach the printer behind the queue are compared; a queue that takes
// no jobs, or none of that name, gives the printer error.
#include "e2e/private_spooler.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/quilm_terminal.h"
#include "support/printers.h"

namespace quilm::e2e {
namespace {

using test::PrintTo;  // a table case shows its name

const std::string kRule(80, '_');

class ThroughTheSpooler : public testing::Test {
  protected:
    // Types two lines and prints them with QUILM_PRINTER=`queue`, plus `more` settings.
    void Print(const std::string& queue, const std::vector<std::string>& more = {}) {
        std::vector<std::string> environment = {"LANG=C.UTF-8", spooler.ServerSetting(),
                                                "QUILM_PRINTER=" + queue};
        environment.insert(environment.end(), more.begin(), more.end());
        t.SetEnvironment(environment);
        t.StartAtMainScreen();
        t.TypeLine("Crème brûlée ½");
        t.Press({"Down", "Down"});
        t.WaitForMarkerOnRow(5);
        t.TypeLine("║ box ║");
        t.WaitForList({"Crème brûlée ½", "", "║ box ║"});
        t.Press("p");
        t.WaitForText("Print this list ?  (Y/N)");
        t.Press("y");
    }

    PrivateSpooler spooler;
    JobListener printer;
    QuilmTerminal t;
};

// The heading with any date and time, as a pattern; the rest literally.
std::string Pattern(const std::string& lines, const std::string& ending) {
    return kRule + "\r\n\r\n   new file  on  \\d\\d-\\d\\d-\\d{4}  at  \\d\\d:\\d\\d:\\d\\d\r\n" +
           kRule + "\r\n\r\n\r\n" + lines + kRule + "\r\n\r\n" + ending;
}

TEST_F(ThroughTheSpooler, ThePrinterGetsTheListInUtf8WithoutAFormFeed) {
    spooler.AddRawQueue("quilm", printer.Port());
    Print("quilm");
    const std::string job = printer.ReceiveJob();
    const std::string lines = "  1 " + ListLine("Crème brûlée ½") + "\r\n\r\n  2 " + ListLine("") +
                              "\r\n\r\n  3 " + ListLine("║ box ║") + "\r\n\r\n";
    EXPECT_TRUE(std::regex_match(job, std::regex(Pattern(lines, "")))) << job;
    const CapturedScreen after = t.WaitForList({"Crème brûlée ½", "", "║ box ║"});
    EXPECT_FALSE(after.Contains("Printer error")) << after.Dump();
    EXPECT_FALSE(after.Contains("request id")) << "lp's own answer reached the screen";
    EXPECT_FALSE(t.directory().Exists("LPT1.PRN"));
}

TEST_F(ThroughTheSpooler, ARawQueueGetsTheCodePage437BytesAndTheFormFeed) {
    spooler.AddRawQueue("raw437", printer.Port());
    Print("raw437", {"QUILM_PRINT_CHARSET=CP437"});
    const std::string job = printer.ReceiveJob();
    const std::string lines =
        "  1 Cr\x8Ame br\x96l\x82"
        "e \xAB" +
        std::string(56, ' ') + "\r\n\r\n  2 " + std::string(70, ' ') + "\r\n\r\n  3 \xBA box \xBA" +
        std::string(63, ' ') + "\r\n\r\n";
    EXPECT_TRUE(std::regex_match(job, std::regex(Pattern(lines, "\f\r\n")))) << job;
}

struct FailingQueueCase {
    const char* name;
    bool rejecting;    // the queue exists but takes no jobs; otherwise there is no such queue
    const char* said;  // on standard error once the program has ended
};

class FailingQueue : public ThroughTheSpooler,
                     public testing::WithParamInterface<FailingQueueCase> {};

TEST_P(FailingQueue, GivesThePrinterErrorAndKeepsTheList) {
    spooler.AddRawQueue("quilm", printer.Port());
    if (GetParam().rejecting) spooler.RejectJobs("quilm");
    Print(GetParam().rejecting ? "quilm" : "nosuchqueue");
    t.WaitForText("Printer error...  (press a key)");
    t.Press("x");
    t.WaitWhileText("Printer error");
    t.WaitForList({"Crème brûlée ½", "", "║ box ║"});
    t.Press({"q", "y"});
    EXPECT_EQ(t.WaitForExit(), 0);
    // Quit leaves a cleared screen: the reason is the first thing on it, and the only one before
    // the shell's mark. It is longer than a row, so the rows are read as one text.
    const CapturedScreen after = t.WaitForText(kGivenBackMark);
    std::string text;
    for (int row = 1; row <= 4; ++row) text += after.Row(row);
    const std::string said = GetParam().said;
    ASSERT_TRUE(text.starts_with(said)) << after.Dump();
    const std::size_t mark = text.find(kGivenBackMark);
    ASSERT_NE(mark, std::string::npos) << after.Dump();
    EXPECT_EQ(text.substr(said.size(), mark - said.size()).find_first_not_of(' '),
              std::string::npos)
        << after.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Spooler, FailingQueue,
    testing::Values(FailingQueueCase{"RejectingJobs", true,
                                     "quilm: printing failed: lp -d 'quilm': lp: Destination "
                                     "\"quilm\" is not accepting jobs."},
                    FailingQueueCase{"NoSuchQueue", false,
                                     "quilm: printing failed: lp -d 'nosuchqueue': lp: Error - "
                                     "The printer or class does not exist."}),
    CaseName());

}  // namespace
}  // namespace quilm::e2e

// The arguments of the real program: help and version on standard output, mistakes on standard
// error with status 2, and a list named on the command line opened in a real terminal.
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/quilm_terminal.h"
#include "e2e/run_command.h"
#include "support/temp_directory.h"

namespace quilm::e2e {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs a shell script in `directory` with $QUILM naming the program, stdin from /dev/null,
// and collects standard output and standard error apart.
Outcome RunScript(test::TempDirectory& directory, const std::string& script) {
    const char* path = std::getenv("PATH");
    const CommandResult result =
        RunCommand({"sh", "-c", "cd \"$WORK\" && { " + script + "; } >out.txt 2>err.txt"},
                   {std::string("PATH=") + (path ? path : "/usr/bin:/bin"), "LANG=C.UTF-8",
                    "HOME=" + directory.Path().string(), "WORK=" + directory.Path().string(),
                    std::string("QUILM=") + QUILM_BINARY});
    return {result.status, directory.Read("out.txt"), directory.Read("err.txt")};
}

struct ArgumentsCase {
    const char* name;
    const char* arguments;  // as the shell reads them
    int status;
    const char* outStart;  // the first bytes of standard output
    const char* err;       // all of standard error
};

std::ostream& operator<<(std::ostream& out, const ArgumentsCase& c) {
    return out << c.name;
}

const char* const kUsage =
    "Usage: quilm [NAME]\n"
    "       quilm --help | --version\n";

const ArgumentsCase kCases[] = {
    {"LongHelp", "--help", 0, "Usage: quilm [NAME]\n", ""},
    {"ShortHelp", "-h", 0, "Usage: quilm [NAME]\n", ""},
    {"LongVersion", "--version", 0, "Quilmander 1.0\n", ""},
    {"ShortVersion", "-V", 0, "Quilmander 1.0\n", ""},
    {"UnknownOption", "--colour=red", 2, "", "quilm: unknown option \"--colour\"\n"},
    {"TwoLists", "shop work", 2, "", "quilm: unexpected argument \"work\"\n"},
    {"NameTooLong", "groceries", 2, "",
     "quilm: \"groceries\" is not a list name: a name has 1 to 8 characters that can be typed, "
     "the first not a blank\n"},
    {"NoTerminal", "shop", 1, "",
     "quilm: needs a terminal: standard input and output must both be a terminal\n"},
};

class CommandLineOfTheProgram : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineOfTheProgram, AnswersOnTheRightStreamWithItsStatus) {
    const ArgumentsCase& c = GetParam();
    test::TempDirectory directory;
    const Outcome outcome = RunScript(directory, std::string("\"$QUILM\" ") + c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out.substr(0, std::string(c.outStart).size()), c.outStart);
    if (c.status == 2) {
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err + std::string(kUsage));
    } else {
        EXPECT_EQ(outcome.err, c.err);
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineOfTheProgram, testing::ValuesIn(kCases), CaseName());

TEST(CommandLineOfTheProgram, HelpThatCannotBeWrittenFails) {
    test::TempDirectory directory;
    EXPECT_EQ(RunScript(directory, "\"$QUILM\" --help >/dev/full").status, 1);
}

std::string Record(const std::string& text) {
    return "\"" + ListLine(text) + "\"\r\n";
}

TEST(ListNamedOnTheCommandLine, OpensOnceTheTitleIsClosed) {
    QuilmTerminal t;
    std::string list = Record("milk") + Record("bread");
    for (int line = 3; line <= 99; ++line) list += Record("");
    t.directory().Write("SHOP.QLM", list);
    t.Start(QUILM_BINARY, {"shop"});
    t.WaitForText(kPressAKey);
    t.Press("Enter");
    const CapturedScreen opened = t.WaitForList({"milk", "bread"});
    EXPECT_EQ(opened.Cells(1, 64, 77), "Using shop    ") << opened.Dump();
    EXPECT_EQ(opened.Cells(1, 23, 25), " 1 ");
}

TEST(ListNamedOnTheCommandLine, AMissingListGivesOpensMessage) {
    QuilmTerminal t;
    t.Start(QUILM_BINARY, {"shop"});
    t.WaitForText(kPressAKey);
    t.Press("Enter");
    const CapturedScreen failed = t.WaitForText("File not found...  (press a key)");
    EXPECT_EQ(failed.Row(23).substr(0, 11), "  New  Open") << failed.Dump();
    t.Press("Enter");
    const CapturedScreen main = t.WaitWhileText("File not found");
    EXPECT_EQ(main.Cells(1, 64, 77), "Using new file") << main.Dump();
}

}  // namespace
}  // namespace quilm::e2e

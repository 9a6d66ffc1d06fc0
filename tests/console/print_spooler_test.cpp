// The print command: which one the option and the environment choose, the bytes of a job, and
// the printer port sending a printout to it in place of the device file.
#include "console/print_spooler.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "console/printer_port.h"
#include "support/printers.h"
#include "support/recording_runner.h"
#include "support/temp_directory.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

// One row gives the option and the variables, and the command and character set they must lead to.
// In a row whose `command` is empty the test returns before it looks at `charset`, so the Utf8
// default says nothing there.
struct ChoiceCase {
    // Becomes the end of the test's name through the lambda after the table, so it must be unique
    // and made of letters and digits that gtest accepts.
    const char* name;
    std::optional<std::string> option;
    std::map<std::string, std::string> environment;
    std::optional<std::string> command;  // none: the device file
    PrintCharset charset = PrintCharset::Utf8;
};

// Hands ChosenPrintCommand a lookup into the row's map, so a row states every variable that the
// lookup can find, whatever is set on the machine running the tests.
PrintCommandSettings Choose(const std::optional<std::string>& option,
                            const std::map<std::string, std::string>& environment) {
    return ChosenPrintCommand(option, [&](const char* name) -> const char* {
        const auto found = environment.find(name);
        // A variable missing from the map gives a null pointer, as getenv does, while one set to
        // nothing gives an empty string. The pointer leads into the caller's map, which outlives
        // the call.
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

class Choices : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Choices, TheOptionComesFirstThenTheCommandThenTheQueue) {
    const ChoiceCase& c = GetParam();
    const PrintCommandSettings settings = Choose(c.option, c.environment);
    // Each row of this table is a valid choice, so none may report a problem; a wrong character
    // set has its own test below.
    EXPECT_EQ(settings.problem, "");
    // Has to be an ASSERT: it leaves the test when only one side has a value, so the lines below
    // never dereference an empty choice.
    ASSERT_EQ(settings.choice.has_value(), c.command.has_value());
    if (!c.command) return;
    EXPECT_EQ(settings.choice->command, *c.command);
    EXPECT_EQ(settings.choice->charset, c.charset);
}

// The order is option, QUILM_PRINT_COMMAND, QUILM_PRINTER. Empty values differ by source: an empty
// option settles on the device file even with a command set, while an empty command variable is
// passed over and the queue is used. A queue name is put in single quotes, and a quote inside it
// closes them, adds an escaped quote and opens them again: a'b becomes 'a'\''b'.
INSTANTIATE_TEST_SUITE_P(
    PrintCommand, Choices,
    testing::Values(
        ChoiceCase{"NothingChosen", std::nullopt, {}, std::nullopt},
        ChoiceCase{"PrinterAndLpdestAreLeftToLp",
                   std::nullopt,
                   {{"PRINTER", "office"}, {"LPDEST", "hall"}},
                   std::nullopt},
        ChoiceCase{"TheOption", "lpr -P x", {}, "lpr -P x"},
        ChoiceCase{"TheVariable", std::nullopt, {{"QUILM_PRINT_COMMAND", "lp"}}, "lp"},
        ChoiceCase{"TheQueue", std::nullopt, {{"QUILM_PRINTER", "office"}}, "lp -d 'office'"},
        ChoiceCase{"AQueueNameIsOneWordForTheShell",
                   std::nullopt,
                   {{"QUILM_PRINTER", "a'b; rm x"}},
                   "lp -d 'a'\\''b; rm x'"},
        ChoiceCase{"TheOptionOverTheEnvironment",
                   "cat > out",
                   {{"QUILM_PRINT_COMMAND", "lp"}, {"QUILM_PRINTER", "office"}},
                   "cat > out"},
        ChoiceCase{"TheCommandOverTheQueue",
                   std::nullopt,
                   {{"QUILM_PRINT_COMMAND", "lp"}, {"QUILM_PRINTER", "office"}},
                   "lp"},
        ChoiceCase{"AnEmptyVariableChoosesNothing",
                   std::nullopt,
                   {{"QUILM_PRINT_COMMAND", ""}, {"QUILM_PRINTER", "office"}},
                   "lp -d 'office'"},
        ChoiceCase{
            "AnEmptyOptionChoosesTheDeviceFile", "", {{"QUILM_PRINT_COMMAND", "lp"}}, std::nullopt},
        ChoiceCase{"RawBytes",
                   std::nullopt,
                   {{"QUILM_PRINTER", "raw"}, {"QUILM_PRINT_CHARSET", "cp437"}},
                   "lp -d 'raw'",
                   PrintCharset::Cp437},
        ChoiceCase{"Utf8Named",
                   std::nullopt,
                   {{"QUILM_PRINTER", "q"}, {"QUILM_PRINT_CHARSET", "UTF-8"}},
                   "lp -d 'q'",
                   PrintCharset::Utf8}),
    [](const auto& param) { return std::string(param.param.name); });

// A queue is set here too, yet no choice comes back: a bad character set stops the whole choice,
// and the message repeats the value found.
TEST(PrintCommand, AnUnknownCharsetIsNamedInTheProblem) {
    const PrintCommandSettings settings =
        Choose(std::nullopt, {{"QUILM_PRINTER", "q"}, {"QUILM_PRINT_CHARSET", "latin1"}});
    EXPECT_FALSE(settings.choice);
    EXPECT_EQ(settings.problem,
              "QUILM_PRINT_CHARSET is \"latin1\"; it can be UTF-8 (the default) or CP437");
}

// The printout is in code page 437 bytes and `utf8` is the job made from it. The CP437 job needs
// no field, since that test compares it with the printout itself.
struct JobCase {
    const char* name;
    Text printout;
    std::string utf8;
};

class Jobs : public testing::TestWithParam<JobCase> {};

TEST_P(Jobs, InUtf8EachByteIsItsCharacterAndTheClosingFormFeedIsLeftOff) {
    EXPECT_EQ(PrintJobBytes(GetParam().printout, PrintCharset::Utf8), GetParam().utf8);
}

// Runs over the same rows, so the closing form feed that UTF-8 drops must still be there, as must
// the control bytes.
TEST_P(Jobs, InCp437ThePrintoutStaysAsItIs) {
    EXPECT_EQ(PrintJobBytes(GetParam().printout, PrintCharset::Cp437), GetParam().printout);
}

// Only a form feed and line end at the very end are dropped; a form feed between two letters turns
// into its glyph, as 01 and 1B do. Carriage return and line feed stay line ends. The literal is
// split after \x9C because the 3 that follows would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    PrintJob, Jobs,
    testing::Values(JobCase{"PlainText", "___\r\n\r\n  1 Milk\r\n___\r\n\r\n\f\r\n",
                            "___\r\n\r\n  1 Milk\r\n___\r\n\r\n"},
                    JobCase{"AccentsAndSigns",
                            "  1 Caf\x82 \x9C"
                            "3 \xE1\r\n\f\r\n",
                            "  1 Café £3 ß\r\n"},
                    JobCase{"BoxAndBlockCharacters", "\xC9\xCD\xBB\xB3\xDB\r\n\f\r\n", "╔═╗│█\r\n"},
                    JobCase{"ControlBytesOfAListLineShowAsOnScreen", "\x01\x1B\x7F\x10\r\n\f\r\n",
                            "☺←⌂►\r\n"},
                    JobCase{"AFormFeedElsewhereIsAGlyph", "a\fb\r\n\f\r\n", "a♀b\r\n"},
                    JobCase{"WithoutTheClosingFormFeed", "a\r\n", "a\r\n"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PrintSpooler, EachPrintoutIsOneJobAndTheDeviceFileIsLeftAlone) {
    test::TempDirectory directory;
    FileServices files(directory.Path());
    PrinterPort printer(files);
    test::RecordingRunner runner;
    PrintSpooler spooler(runner, {"lp -d office", PrintCharset::Utf8});
    printer.SendPrintoutsTo(spooler);
    for (const char* text : {"\x82t\x82", "two"}) {
        printer.PrinterText(text);
        printer.PrinterNewLine();
        // With the line end after it, this makes the closing form feed that a UTF-8 job leaves
        // off, which is why the inputs expected below stop at the text's own line end.
        printer.PrinterText("\f");
        printer.PrinterNewLine();
        printer.EndPrintout();
    }
    // An ASSERT, because the lines below index the first two runs.
    ASSERT_EQ(runner.runs.size(), 2u);
    EXPECT_EQ(runner.runs[0].command, "lp -d office");
    EXPECT_EQ(runner.runs[0].input, "été\r\n");
    EXPECT_EQ(runner.runs[1].input, "two\r\n");
    // The port was given no device name, so LPT1.PRN is the file it would have written without the
    // spooler.
    EXPECT_FALSE(directory.Exists("LPT1.PRN"));
}

class FailedRuns : public testing::TestWithParam<CommandOutcome> {};

TEST_P(FailedRuns, AreAPrinterFailure) {
    test::TempDirectory directory;
    FileServices files(directory.Path());
    PrinterPort printer(files);
    test::RecordingRunner runner;
    // Set before EndPrintout, the call that runs the command and must turn this outcome into a
    // PrinterFailure.
    runner.outcome = GetParam();
    PrintSpooler spooler(runner, {"lp", PrintCharset::Cp437});
    printer.SendPrintoutsTo(spooler);
    printer.PrinterText("line");
    EXPECT_THROW(printer.EndPrintout(), PrinterFailure);
    // The four characters of "line" had moved the column to 4; it goes back to 0 although the
    // printout failed.
    EXPECT_EQ(printer.Column(), 0);
    EXPECT_FALSE(directory.Exists("LPT1.PRN"));
}

INSTANTIATE_TEST_SUITE_P(PrintSpooler, FailedRuns,
                         testing::Values(CommandOutcome::NotStarted, CommandOutcome::Failed,
                                         CommandOutcome::InputNotTaken, CommandOutcome::TimedOut));

}  // namespace
}  // namespace quilm

// The arguments of quilm: every way of giving an option and its value, and every mistake.
#include "terminal/command_line.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/printers.h"

namespace quilm {

// gtest finds the printer beside CommandLine, not in the unnamed namespace.
void PrintTo(const CommandLine& line, std::ostream* out) {
    // Checks ParseCommandLine against two tables, one of usable arguments with the CommandLine
    // they give and one of mistakes with their messages. Each row becomes a test of its own, named
    // through CaseName. Small builders such as Line and Printing make the expected values, and
    // PrintTo spells out a CommandLine when a comparison fails. PrintTo picks the task's word by
    // the number of the Task value, so the words below must stand in the order of that
    // enumeration.
    static const char* const kTasks[] = {"Edit", "Help", "Version", "Export", "Import"};
    *out << kTasks[static_cast<int>(line.task)];
    // Tests whether a name was given, not whether it is empty: an empty name shows as "" and a
    // missing one shows nothing, which tells Edit("") from Edit().
    if (line.listName) *out << " \"" << *line.listName << '"';
    *out << (line.force ? " force" : "");
    if (line.printCommand) *out << " printing with \"" << *line.printCommand << '"';
}

namespace {

using test::PrintTo;  // a table case shows its name

using Arguments = std::vector<std::string>;

struct ArgumentsCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only characters
    // gtest accepts there, such as letters and digits.
    const char* name;
    Arguments arguments;
    CommandLine expected;
};

// Fills all four fields, leaving the print command unset; Printing adds that afterwards.
CommandLine Line(Task task, std::optional<std::string> name = std::nullopt, bool force = false) {
    return {.task = task, .listName = std::move(name), .force = force, .printCommand = {}};
}
CommandLine Edit(std::optional<std::string> name = std::nullopt) {
    return Line(Task::Edit, std::move(name));
}
CommandLine Export(const std::string& name) {
    return Line(Task::Export, name);
}
CommandLine Import(const std::string& name, bool force = false) {
    return Line(Task::Import, name, force);
}
CommandLine Printing(const std::string& command, std::optional<std::string> name = std::nullopt) {
    CommandLine line = Edit(std::move(name));
    line.printCommand = command;
    return line;
}
// Holds no name, force or print command, so a row such as "shop --help" also checks that the list
// name is dropped. This constant and kVersion must stay above kUsableCases, which copies them
// while the file's globals are initialised in order.
const CommandLine kHelp = Line(Task::Help);
const CommandLine kVersion = Line(Task::Version);

// Names a case by its `name` member.
struct CaseName {
    // A template because both tables use it, each with its own row type.
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& param) const {
        return param.param.name;
    }
};

// An option that needs a value takes the next argument whatever it looks like: "--export --help"
// exports a list called "--help", while "--export shop --help" asks for help. After an equals sign
// the value runs to the end, so "--export=a=b" gives "a=b", and "--export=" gives an empty value
// rather than a mistake.
const ArgumentsCase kUsableCases[] = {
    {"Nothing", {}, Edit()},
    {"ListName", {"shop"}, Edit("shop")},
    {"ListNameAsTyped", {"My List"}, Edit("My List")},
    {"EmptyListNameIsStillANameGiven", {""}, Edit("")},
    {"DashAloneIsAName", {"-"}, Edit("-")},
    {"DoubleDashEndsOptions", {"--", "--help"}, Edit("--help")},
    {"LongHelp", {"--help"}, kHelp},
    {"ShortHelp", {"-h"}, kHelp},
    {"LongVersion", {"--version"}, kVersion},
    {"ShortVersion", {"-V"}, kVersion},
    {"HelpWinsOverVersion", {"-V", "-h"}, kHelp},
    {"ShortOptionsTogether", {"-Vh"}, kHelp},
    {"HelpWinsOverAList", {"shop", "--help"}, kHelp},
    {"HelpWinsOverAnExport", {"--export", "shop", "--help"}, kHelp},
    {"VersionWinsOverAnImport", {"--import=shop", "--version"}, kVersion},
    {"ExportValueNext", {"--export", "shop"}, Export("shop")},
    {"ExportValueAfterEquals", {"--export=shop"}, Export("shop")},
    {"ValueMayHoldEquals", {"--export=a=b"}, Export("a=b")},
    {"ValueMayHoldBlanks", {"--export", "lp -d x"}, Export("lp -d x")},
    {"NextValueMayLookLikeAnOption", {"--export", "--help"}, Export("--help")},
    {"EmptyValueAfterEquals", {"--export="}, Export("")},
    {"Import", {"--import", "shop"}, Import("shop")},
    {"ImportForcedBefore", {"--force", "--import", "shop"}, Import("shop", true)},
    {"ImportForcedAfter", {"--import=shop", "--force"}, Import("shop", true)},
    {"PrintCommandNext", {"--print-command", "lp -d x", "shop"}, Printing("lp -d x", "shop")},
    {"PrintCommandAfterEquals",
     {"shop", "--print-command=lp -o a=b"},
     Printing("lp -o a=b", "shop")},
    {"EmptyPrintCommand", {"--print-command="}, Printing("")},
    {"HelpWinsOverAPrintCommand", {"--print-command", "lp", "-h"}, kHelp},
};

class UsableArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(UsableArguments, AreReadAsTheUserMeantThem) {
    const ParsedCommandLine parsed = ParseCommandLine(GetParam().arguments);
    // EXPECT rather than ASSERT lets a failing row show both the message and the parsed line.
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.commandLine, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, UsableArguments, testing::ValuesIn(kUsableCases), CaseName());

struct MistakeCase {
    const char* name;
    Arguments arguments;
    const char* error;
};

// Messages name only the part at fault: "--colour=red" is reported as "--colour", and "-hx" as
// "-x". Asking for help does not hide a mistake, as "-hx" and "--colour --help" show. The value of
// --export or --import is the one list allowed, so in "work --import shop" it is "work" that is
// unexpected, although it came first.
const MistakeCase kMistakes[] = {
    {"UnknownLongOption", {"--colour"}, "unknown option \"--colour\""},
    {"UnknownLongOptionWithValue", {"--colour=red"}, "unknown option \"--colour\""},
    {"UnknownShortOption", {"-x"}, "unknown option \"-x\""},
    {"UnknownShortOptionAmongKnown", {"-hx"}, "unknown option \"-x\""},
    {"NoPrefixOfALongOption", {"--exp", "shop"}, "unknown option \"--exp\""},
    {"MissingValue", {"--export"}, "--export needs a value"},
    {"ValueForAFlag", {"--help=yes"}, "--help takes no value"},
    {"TwoLists", {"shop", "work"}, "unexpected argument \"work\""},
    {"ListBesideExport", {"--export", "shop", "work"}, "unexpected argument \"work\""},
    {"ListBeforeImport", {"work", "--import", "shop"}, "unexpected argument \"work\""},
    {"ExportAndImport",
     {"--export=a", "--import=b"},
     "--export and --import cannot be given together"},
    {"ExportTwice", {"--export=a", "--export=b"}, "--export is given twice"},
    {"ForceWithoutImport", {"--force", "shop"}, "--force goes only with --import"},
    {"ForceWithExport", {"--export", "shop", "--force"}, "--force goes only with --import"},
    {"PrintCommandWithoutValue", {"--print-command"}, "--print-command needs a value"},
    {"PrintCommandTwice",
     {"--print-command=lp", "--print-command", "lpr"},
     "--print-command is given twice"},
    {"MistakeBeforeHelp", {"--colour", "--help"}, "unknown option \"--colour\""},
};

class MistakenArguments : public testing::TestWithParam<MistakeCase> {};

TEST_P(MistakenArguments, AreNamedAndNothingIsToBeDone) {
    const ParsedCommandLine parsed = ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(parsed.error, GetParam().error);
    // What was read before the mistake must not remain: for "shop work" the name "shop" has to be
    // gone from the result as well.
    EXPECT_EQ(parsed.commandLine, CommandLine{});
}

INSTANTIATE_TEST_SUITE_P(CommandLine, MistakenArguments, testing::ValuesIn(kMistakes), CaseName());

}  // namespace
}  // namespace quilm

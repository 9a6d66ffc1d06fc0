// The arguments of the real program: help and version on standard output, mistakes on standard
// error with status 2, and a list named on the command line opened in a real terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "e2e/quilm_terminal.h"
#include "e2e/run_command.h"
#include "support/fixtures.h"
#include "support/printers.h"
#include "support/temp_directory.h"
#include "support/text_checks.h"

namespace quilm::e2e {
namespace {

using test::Contains;

using test::PrintTo;  // a table case shows its name

// Drives the built program from outside and judges it by exit status, output bytes, screen cells
// and the files it leaves. Runs that need no terminal go through RunScript, which hands back an
// Outcome; runs of the editor go through QuilmTerminal, where a test waits for a screen before it
// sends the next keys. Tables of cases feed the parameterized tests, and single scenarios stand as
// plain tests. Each test has its own temporary directory, and several runs in one test share it,
// so a list imported by one run is what the next one exports or opens.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs a shell script in `directory` with $QUILM naming the program, stdin from /dev/null,
// and collects standard output and standard error apart.
Outcome RunScript(test::TempDirectory& directory, const std::string& script,
                  const std::vector<std::string>& settings = {}) {
    // PATH may be unset, and a std::string must not be built from a null pointer, hence the
    // fallback.
    const char* path = std::getenv("PATH");
    std::vector<std::string> environment = {std::string("PATH=") + (path ? path : "/usr/bin:/bin"),
                                            "LANG=C.UTF-8", "HOME=" + directory.Path().string(),
                                            "WORK=" + directory.Path().string(),
                                            std::string("QUILM=") + QUILM_BINARY};
    // The settings of a test follow the fixed entries, so a test can add a variable such as
    // XDG_CONFIG_HOME without repeating the rest.
    environment.insert(environment.end(), settings.begin(), settings.end());
    // The cd comes before the group, so out.txt and err.txt are made in the working directory,
    // beside any lists. The braces put the whole script under one pair of redirections: in a
    // pipeline, standard error of every command lands in err.txt. The status is that of the
    // script's last command, so "echo tea | quilm --import" gives quilm's status.
    const CommandResult result = RunCommand(
        {"sh", "-c", "cd \"$WORK\" && { " + script + "; } >out.txt 2>err.txt"}, environment);
    return {result.status, directory.Read("out.txt"), directory.Read("err.txt")};
}

// The arguments are pasted into the script unquoted, so "shop work" arrives as two arguments and a
// case can use $(printf ...) to make bytes that are awkward to write here. For status 2, err holds
// just the message, as the test itself adds the usage text.
struct ArgumentsCase {
    const char* name;
    const char* arguments;  // as the shell reads them
    int status;
    const char* outStart;  // the first bytes of standard output
    const char* err;       // all of standard error
};

// Must match the program byte for byte: after a mistake it is the whole rest of standard error,
// while for help it is compared with the start of standard output.
const char* const kUsage =
    "Usage: quilm [--print-command CMD] [NAME]\n"
    "       quilm --export NAME\n"
    "       quilm --import NAME [--force]\n"
    "       quilm -h | --help | -V | --version\n";

// "groceries" has 9 letters, one more than a name may have. In the control byte cases the shell's
// printf turns \033 into a real escape byte, while the expected message holds a backslash and
// three digits. "NoTerminal" gets its error because RunScript sends standard output to a file.
const ArgumentsCase kCases[] = {
    {"LongHelp", "--help", 0, kUsage, ""},
    {"ShortHelp", "-h", 0, kUsage, ""},
    {"LongVersion", "--version", 0, "Quilmander 1.0\n", ""},
    {"ShortVersion", "-V", 0, "Quilmander 1.0\n", ""},
    {"UnknownOption", "--colour=red", 2, "", "quilm: unknown option \"--colour\"\n"},
    {"TwoLists", "shop work", 2, "", "quilm: unexpected argument \"work\"\n"},
    {"NameTooLong", "groceries", 2, "",
     "quilm: \"groceries\" is not a list name: a name has 1 to 8 characters that can be typed, "
     "the first not a blank\n"},
    // Escaped, so that the name cannot colour or retitle the terminal the message is read in.
    {"ControlBytesInAName", "\"$(printf '\\033[31mX')\"", 2, "",
     "quilm: \"\\033[31mX\" is not a list name: a name has 1 to 8 characters that can be typed, "
     "the first not a blank\n"},
    {"ControlBytesInAnOption", "\"--$(printf '\\033]0;')\"", 2, "",
     "quilm: unknown option \"--\\033]0;\"\n"},
    {"NoTerminal", "shop", 1, "",
     "quilm: needs a terminal: standard input and output must both be a terminal\n"},
};

class CommandLineOfTheProgram : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineOfTheProgram, AnswersOnTheRightStreamWithItsStatus) {
    const ArgumentsCase& c = GetParam();
    test::TempDirectory directory;
    const Outcome outcome = RunScript(directory, std::string("\"$QUILM\" ") + c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    // Only as many bytes as the case names are compared, so an empty outStart accepts any output;
    // that is why the status 2 branch checks for empty output separately.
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
    // The script's own redirection takes the place of the one RunScript puts around it. Every
    // write to /dev/full fails for lack of space, so the program must notice the failure and not
    // end with 0.
    EXPECT_EQ(RunScript(directory, "\"$QUILM\" --help >/dev/full").status, 1);
}

TEST(ListNamedOnTheCommandLine, OpensOnceTheTitleIsClosed) {
    QuilmTerminal t;
    // The file is named in capitals and the argument in small letters, so opening has to bridge
    // the difference, while the status line shows the name as it was typed.
    t.directory().Write("SHOP.QLM", test::ListFileBytes(test::ListOf({"milk", "bread"})));
    t.Start(QUILM_BINARY, {"shop"});
    t.WaitForText(kPressAKey);
    t.Press("Enter");
    const CapturedScreen opened = t.WaitForList({"milk", "bread"});
    // Columns 64 to 77 are 14 cells: 6 for "Using " and 8 for the name, filled up with blanks.
    EXPECT_EQ(opened.Cells(1, 64, 77), "Using shop    ") << opened.Dump();
    EXPECT_EQ(opened.Cells(1, 23, 25), " 1 ");
}

TEST(ListNamedOnTheCommandLine, AMissingListGivesOpensMessage) {
    QuilmTerminal t;
    t.Start(QUILM_BINARY, {"shop"});
    t.WaitForText(kPressAKey);
    t.Press("Enter");
    const CapturedScreen failed = t.WaitForText("File not found...  (press a key)");
    // The menu bar is on row 23 while the message is up, so a missing list does not end the
    // program: the next key leads to an empty new list.
    EXPECT_EQ(failed.Row(23).substr(0, 11), "  New  Open") << failed.Dump();
    t.Press("Enter");
    const CapturedScreen main = t.WaitWhileText("File not found");
    EXPECT_EQ(main.Cells(1, 64, 77), "Using new file") << main.Dump();
}

// A list named as a shell hands it over: with the extension tab completion shows, in capitals,
// or as a path. Save writes it back where it was found, under the name it had.
struct ShellNameCase {
    const char* name;
    const char* file;      // where the list is, below the working directory
    std::string argument;  // "@" stands for the working directory's absolute path
    const char* shown;     // on the status line and in Save's field
};

// The shown name follows the letters of the argument, not those of the file, and loses folder and
// extension: "lists/shop1" opens lists/SHOP1.QLM and shows "shop1", filled up to 8 cells.
const ShellNameCase kShellNames[] = {
    {"TabCompletion", "shop1.qlm", "shop1.qlm", "shop1   "},
    {"Capitals", "SHOP1.QLM", "SHOP1.QLM", "SHOP1   "},
    {"SmallLettersForAFileInCapitals", "SHOP1.QLM", "shop1.qlm", "shop1   "},
    {"RelativeFolder", "lists/SHOP1.QLM", "lists/shop1", "shop1   "},
    {"AbsolutePath", "lists/shop1.qlm", "@/lists/shop1.qlm", "shop1   "},
};

class ListNamedAsAShellGivesIt : public testing::TestWithParam<ShellNameCase> {};

TEST_P(ListNamedAsAShellGivesIt, OpensAndIsSavedInItsOwnFile) {
    const ShellNameCase& c = GetParam();
    QuilmTerminal t;
    std::filesystem::create_directories(t.directory().Path() / "lists");
    t.directory().Write(c.file, test::ListFileBytes(test::ListOf({"milk"})));
    std::string argument = c.argument;
    // The temporary path is known only at run time, so the table cannot hold it:
    // "@/lists/shop1.qlm" becomes that path followed by "/lists/shop1.qlm".
    if (argument.starts_with("@")) argument.replace(0, 1, t.directory().Path().string());
    t.Start(QUILM_BINARY, {argument});
    t.WaitForText(kPressAKey);
    t.Press("Enter");
    const CapturedScreen opened = t.WaitForList({"milk"});
    EXPECT_EQ(opened.Cells(1, 64, 77), "Using " + std::string(c.shown)) << opened.Dump();
    t.Press("Down");
    t.TypeLine("eggs");
    t.WaitForList({"milk", "eggs"});
    t.Press("s");
    const CapturedScreen asked = t.WaitForText("Save as...");
    // These are 24 cells: 16 for the question and 8 for the field, which already holds the name.
    // Enter alone therefore accepts it.
    EXPECT_EQ(asked.Cells(16, 25, 48), "Save as...   ?  " + std::string(c.shown)) << asked.Dump();
    t.Press("Enter");
    // Wait until the question is gone, or the "q" could be taken as input to the name field.
    t.WaitWhileText("Save as...");
    t.Press({"q", "y"});
    EXPECT_EQ(t.WaitForExit(), 0);
    EXPECT_EQ(t.directory().Read(c.file), test::ListFileBytes(test::ListOf({"milk", "eggs"})));
    std::vector<std::string> made;
    // The search covers subfolders and both spellings of the extension, so a save to "shop1.qlm"
    // beside SHOP1.QLM, or to the top folder instead of lists, would show up as a second entry.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(t.directory().Path())) {
        if (entry.path().extension() != ".qlm" && entry.path().extension() != ".QLM") continue;
        made.push_back(entry.path().lexically_relative(t.directory().Path()).string());
    }
    EXPECT_EQ(made, std::vector<std::string>{c.file}) << "no second list file";
}

INSTANTIATE_TEST_SUITE_P(Names, ListNamedAsAShellGivesIt, testing::ValuesIn(kShellNames),
                         CaseName());

// Lists in and out as text, through pipes, with no terminal anywhere.
std::string ShopList() {
    // The empty line in the middle and the double blanks are there to show that neither is dropped
    // or squeezed on the way in or out.
    return test::ListFileBytes(test::ListOf({"milk", "", "bread  and  butter"}));
}

TEST(ListAsText, ExportGoesThroughAPipe) {
    test::TempDirectory directory;
    directory.Write("SHOP.QLM", ShopList());
    // The status here is grep's, the last command of the pipeline: 0 means that it found the line.
    const Outcome grep = RunScript(directory, "\"$QUILM\" --export shop | grep milk");
    EXPECT_EQ(grep.status, 0);
    EXPECT_EQ(grep.out, "milk\n");
    const Outcome all = RunScript(directory, "\"$QUILM\" --export=SHOP");
    EXPECT_EQ(all.out, "milk\n\nbread  and  butter\n");
    EXPECT_EQ(all.err, "");
}

TEST(ListAsText, ExportOfAMissingListSaysSoAndWritesNothing) {
    test::TempDirectory directory;
    const Outcome outcome = RunScript(directory, "\"$QUILM\" --export shop");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // rfind with position 0 tests for a prefix; the reason that follows it is left open.
    EXPECT_EQ(outcome.err.rfind("quilm: list \"shop\" cannot be read: ", 0), 0u) << outcome.err;
}

TEST(ListAsText, ImportWritesWhatSaveWritesAndTheEditorOpensIt) {
    QuilmTerminal t;
    // The import runs in the terminal's own directory, so that the editor started below finds the
    // list.
    const Outcome imported = RunScript(t.directory(),
                                       "printf 'milk\\n\\nbread  and  butter\\n' | "
                                       "\"$QUILM\" --import shop");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(t.directory().Read("SHOP.QLM"), ShopList());
    t.Start(QUILM_BINARY, {"shop"});
    t.WaitForText(kPressAKey);
    t.Press("Enter");
    t.WaitForList({"milk", "", "bread  and  butter"});
}

TEST(ListAsText, ImportReplacesAListOnlyWithForce) {
    test::TempDirectory directory;
    directory.Write("SHOP.QLM", ShopList());
    const Outcome refused = RunScript(directory, "echo tea | \"$QUILM\" --import shop");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Contains(refused.err, "SHOP.QLM exists already; --force replaces it"))
        << refused.err;
    // Checked before the forced run, which replaces all three old lines with one.
    EXPECT_EQ(directory.Read("SHOP.QLM"), ShopList());
    const Outcome forced = RunScript(directory, "echo tea | \"$QUILM\" --import shop --force");
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(RunScript(directory, "\"$QUILM\" --export shop").out, "tea\n");
}

// What --export writes for the codes 1-31 (☺ for 1) has a code page 437 form but cannot be
// typed: the message says which kind each "?" was.
TEST(ListAsText, ImportSaysWhatBecameAQuestionMarkAndWhy) {
    test::TempDirectory directory;
    // The euro sign has no code page 437 form, while ☺ has one that cannot be typed, so one line
    // yields both messages, each in the singular. The status stays 0, since the list is still
    // written.
    const Outcome one = RunScript(directory, "printf '5 € ☺\\n' | \"$QUILM\" --import shop");
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.err,
              "quilm: 1 character with no code page 437 form became \"?\"\n"
              "quilm: 1 control character or glyph of a control code (such as a tab, ☺ or →) "
              "became \"?\": it cannot be typed into a line\n");
    const Outcome several = RunScript(directory, "printf '☺☻\\ta\\n' | \"$QUILM\" --import two");
    EXPECT_EQ(several.status, 0) << several.err;
    EXPECT_EQ(several.err,
              "quilm: 3 control characters or glyphs of control codes (such as a tab, ☺ or →) "
              "became \"?\": they cannot be typed into a line\n");
    EXPECT_EQ(RunScript(directory, "\"$QUILM\" --export two").out, "???a\n");
}

// A list name with a letter beyond ASCII names a file that other programs can name too.
TEST(ListAsText, AListNameWithAnAccentNamesTheFileInUtf8) {
    test::TempDirectory directory;
    // Only the ASCII letters of the name become capitals: "café" is stored as CAFé.QLM, with the é
    // unchanged.
    const Outcome imported = RunScript(directory, "echo tea | \"$QUILM\" --import café");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(directory.Read("CAFé.QLM").substr(0, 6), "\"tea  ");
    EXPECT_EQ(RunScript(directory, "\"$QUILM\" --export CAFé").out, "tea\n");
    const Outcome missing = RunScript(directory, "\"$QUILM\" --export thé");
    EXPECT_TRUE(Contains(missing.err, "/THé.QLM: No such file or directory")) << missing.err;
}

TEST(ListAsText, TheExtensionAndAFolderAreTakenAsAShellGivesThem) {
    test::TempDirectory directory;
    // The extension is recognised in either case and not added twice.
    const Outcome imported = RunScript(directory, "echo tea | \"$QUILM\" --import shop.QLM");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_TRUE(directory.Exists("SHOP.QLM"));
    EXPECT_FALSE(directory.Exists("SHOP.QLM.QLM"));
    EXPECT_EQ(RunScript(directory, "\"$QUILM\" --export shop.qlm").out, "tea\n");
    std::filesystem::create_directories(directory.Path() / "lists");
    // Just the list name is put in capitals; the folder keeps its letters, which gives
    // lists/WEEK1.QLM.
    const Outcome inFolder =
        RunScript(directory, "echo milk | \"$QUILM\" --import lists/week1.qlm");
    EXPECT_EQ(inFolder.status, 0) << inFolder.err;
    EXPECT_EQ(directory.Read("lists/WEEK1.QLM").substr(0, 6), "\"milk ");
    EXPECT_EQ(RunScript(directory, "\"$QUILM\" --export \"$WORK/lists/Week1.QLM\"").out, "milk\n");
    // The single quotes keep the shell from expanding the tilde, so the program itself has to
    // resolve it from HOME.
    EXPECT_EQ(RunScript(directory, "\"$QUILM\" --export '~/lists/week1'").out, "milk\n")
        << "HOME is the test's directory";
}

struct BadImportCase {
    const char* name;
    const char* script;
    int status;
    const char* err;
};

// Octal 351 is a single byte above ASCII with no continuation byte after it, so it is not valid
// UTF-8. "seq 1 100" is one line over the limit of 99. "yes" never stops by itself, so the import
// has to give up at the limit instead of reading to the end of its input.
const BadImportCase kBadImports[] = {
    {"NotUtf8", "printf 'caf\\351\\n' | \"$QUILM\" --import shop", 1,
     "quilm: list \"shop\" was not written: line 1 is not UTF-8 text\n"},
    {"TooManyLines", "seq 1 100 | \"$QUILM\" --import shop", 1,
     "quilm: list \"shop\" was not written: the text has more than 99 lines, and a list holds "
     "99\n"},
    {"EndlessInput", "yes | \"$QUILM\" --import shop", 1,
     "quilm: list \"shop\" was not written: the text has more than 99 lines, and a list holds "
     "99\n"},
    {"NotAName", "echo tea | \"$QUILM\" --import groceries", 2,
     "quilm: \"groceries\" is not a list name: a name has 1 to 8 characters that can be typed, "
     "the first not a blank\n"},
};

class BadImport : public testing::TestWithParam<BadImportCase> {};

TEST_P(BadImport, IsRefusedWithNoFileWritten) {
    test::TempDirectory directory;
    const Outcome outcome = RunScript(directory, GetParam().script);
    EXPECT_EQ(outcome.status, GetParam().status);
    // Compared as a prefix, because a bad name, with status 2, is followed by the usage text.
    EXPECT_EQ(outcome.err.substr(0, std::string(GetParam().err).size()), GetParam().err);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no fixed order. The two names left are RunScript's own
    // output files, so a partly written list would fail the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"err.txt", "out.txt"}));
}

INSTANTIATE_TEST_SUITE_P(ListAsText, BadImport, testing::ValuesIn(kBadImports), CaseName());

// The data path comes from the configuration the editor would read, here the user's own.
TEST(ListAsText, ListsLieInTheDataPathOfTheConfiguration) {
    test::TempDirectory directory;
    std::filesystem::create_directories(directory.Path() / "conf" / "quilm");
    std::filesystem::create_directories(directory.Path() / "data");
    directory.Write(
        "conf/quilm/QUILM.CFG",
        "15,7,15,7,0,15,0,15,2,15,3,15,7,7,\"A:\\DATA\\\",\"LIST1   \",\"Y\",\"Y\"\r\n");
    // Both runs need this setting: without it the export would not read the configuration that
    // sent the list to the data folder.
    const std::vector<std::string> settings = {"XDG_CONFIG_HOME=" +
                                               (directory.Path() / "conf").string()};
    EXPECT_EQ(RunScript(directory, "echo tea | \"$QUILM\" --import shop", settings).status, 0);
    // The configured path is "A:\DATA\", and the list is expected in the folder data below the
    // working directory.
    EXPECT_TRUE(directory.Exists("data/SHOP.QLM"));
    EXPECT_EQ(RunScript(directory, "\"$QUILM\" --export shop", settings).out, "tea\n");
}

}  // namespace
}  // namespace quilm::e2e

// The emergency save: the changed list kept under a fresh RESCUEnn name that Open reads back,
// never over a file, never half written.
#include "files/emergency_save.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/printers.h"
#include "support/temp_directory.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;

// Runs WriteRescueFile in a temporary directory and compares its outcome with the names and bytes
// left on disk. The fixture either changes the list directly or brings it to a saved or opened
// state by running the real commands with scripted keys. List, data path, keyboard and file
// services sit in one TestProgram, so a test arranges these first, calls the rescue, and then
// compares the file with ListFileBytes of the same list. RescueReport turns the outcome into text,
// which is compared word for word.
class EmergencySaveTest : public testing::Test {
  public:
    // Writes straight into the list, past the keyboard and the editor. The text is brought to 70
    // characters, the length a blank line has in a saved list.
    void Type(int line, const Text& text) { t.state().Lines[line] = FitTo(text, 70); }
    // The command's return value is dropped, so a test that uses this has to check the effect on
    // the list or the disk.
    void Command(EntryPoint (*command)(Program&), const Text& name) {
        // Eight Del keys empty the name field, which holds at most eight characters, so nothing of
        // the offered name mixes with the typed one. The "x" and Esc after Enter are spare: a
        // failing command needs them for its message and for the prompt offered again.
        t.Keys(Keys(
            {std::vector<std::string>(8, key::Del), Typed(name), {key::Enter, "x", key::Esc}}));
        command(t.program);
        // After a success "x" and Esc are still unread, and the next command would take them as
        // its own input.
        t.keyboard.Clear();
    }
    // Gives bare names of files and folders alike, not descending into folders; an empty argument
    // means the temporary directory itself.
    std::vector<std::string> Entries(const fs::path& under = {}) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(t.directory.Path() / under)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order, so the names are sorted before a test compares
        // them with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Public because the arrange functions in the case table reach it from outside the class.
    TestProgram t;
};

// One way to arrive at a list that needs no rescue. The arrange step gets the running test itself,
// so it can use Type and Command.
struct UnchangedCase {
    const char* name;
    std::function<void(EmergencySaveTest&)> arrange;
};

class NothingToKeep : public EmergencySaveTest,
                      public testing::WithParamInterface<UnchangedCase> {};

TEST_P(NothingToKeep, WritesNoFile) {
    GetParam().arrange(*this);
    // Taken after arrange, because the saving cases have put SHOP.QLM there by then.
    const auto before = Entries();
    EXPECT_EQ(WriteRescueFile(t.program).kind, RescueOutcome::NothingToKeep);
    EXPECT_EQ(Entries(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NothingToKeep,
    testing::Values(UnchangedCase{"BlankList", [](EmergencySaveTest&) {}},
                    UnchangedCase{"OnlyEmptyLinesFromAFileMadeElsewhere",
                                  [](EmergencySaveTest& s) { s.t.state().Lines[4] = ""; }},
                    UnchangedCase{"JustSaved",
                                  [](EmergencySaveTest& s) {
                                      s.Type(3, "milk");
                                      s.Command(SaveCommand, "SHOP");
                                  }},
                    UnchangedCase{"JustOpened",
                                  [](EmergencySaveTest& s) {
                                      s.Type(3, "milk");
                                      s.Command(SaveCommand, "SHOP");
                                      s.Type(3, "eggs");
                                      s.Command(OpenCommand, "SHOP");
                                  }}),
    [](const testing::TestParamInfo<UnchangedCase>& p) { return std::string(p.param.name); });

TEST_F(EmergencySaveTest, AChangedListIsWrittenAsAListFileThatOpenReadsBack) {
    Type(1, "milk");
    // Left at its own short length and given bytes 1, 127 and 176, to show that the rescue neither
    // pads a line nor changes unusual bytes.
    t.state().Lines[50] = "from elsewhere\x01\x7f\xb0 short";
    Type(99, "last");
    // A copy, since the list is cleared below and the comparison at the end needs the old
    // contents.
    const ListStore kept = t.state().Lines;
    const RescueOutcome outcome = WriteRescueFile(t.program);
    ASSERT_EQ(outcome.kind, RescueOutcome::Written);
    EXPECT_EQ(outcome.path, t.directory.Path() / "RESCUE01.QLM");
    EXPECT_EQ(t.directory.Read("RESCUE01.QLM"), ListFileBytes(kept));
    // Without this the last check would pass even if Open had read nothing.
    t.state().Lines.Clear();
    Command(OpenCommand, "rescue01");
    // The name keeps the small letters as typed although the file is in capitals. Eight letters
    // fill the field, so no blanks follow.
    EXPECT_EQ(t.state().ListName, "rescue01");
    EXPECT_TRUE(t.state().Lines == kept);
}

TEST_F(EmergencySaveTest, AListChangedAfterItWasOpenedIsKept) {
    Type(3, "milk");
    Command(SaveCommand, "SHOP");
    Command(OpenCommand, "SHOP");
    // The one edit after Open makes the list differ from SHOP.QLM. The rescue goes beside that
    // file and does not update it.
    Type(4, "eggs");
    EXPECT_EQ(WriteRescueFile(t.program).kind, RescueOutcome::Written);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"RESCUE01.QLM", "SHOP.QLM"}));
}

TEST_F(EmergencySaveTest, TakesTheFirstFreeNameAndReplacesNothing) {
    // Three kinds of obstacle take the first three numbers: a file, a folder, and a file whose
    // name differs only by case. The first free number is therefore 04.
    t.directory.Write("RESCUE01.QLM", "someone's file");
    fs::create_directory(t.directory.Path() / "RESCUE02.QLM");
    t.directory.Write("rescue03.qlm", "a file in small letters names the same list");
    Type(1, "milk");
    EXPECT_EQ(WriteRescueFile(t.program).path, t.directory.Path() / "RESCUE04.QLM");
    EXPECT_EQ(t.directory.Read("RESCUE01.QLM"), "someone's file");
    EXPECT_EQ(t.directory.Read("rescue03.qlm"), "a file in small letters names the same list");
    EXPECT_EQ(t.directory.Read("RESCUE04.QLM"), ListFileBytes(t.state().Lines));
}

TEST_F(EmergencySaveTest, GoesToTheDataDirectoryOrTheWorkingDirectoryWhenThatFails) {
    fs::create_directory(t.directory.Path() / "lists");
    Type(1, "milk");
    // The drive stands for the working directory, and LISTS is matched to the existing folder
    // "lists" without regard to case.
    t.state().Config.DataPath = "A:\\LISTS\\";
    EXPECT_EQ(WriteRescueFile(t.program).path, t.directory.Path() / "lists" / "RESCUE01.QLM");
    // A missing data folder is not created; the rescue falls back to the working directory.
    // Numbers are counted per folder, so RESCUE01 is free here although "lists" already has one.
    t.state().Config.DataPath = "A:\\MISSING\\";
    EXPECT_EQ(WriteRescueFile(t.program).path, t.directory.Path() / "RESCUE01.QLM");
    EXPECT_FALSE(fs::exists(t.directory.Path() / "MISSING"));
}

TEST_F(EmergencySaveTest, NoFreeNameLeavesEveryFileAlone) {
    // Takes the whole range of names; below 10 a zero is put in front, so 7 gives RESCUE07.QLM.
    for (int n = 1; n <= 99; ++n) {
        t.directory.Write("RESCUE" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".QLM",
                          "x");
    }
    Type(1, "milk");
    const RescueOutcome outcome = WriteRescueFile(t.program);
    EXPECT_EQ(outcome.kind, RescueOutcome::NoPlace);
    // Also catches a stray new file, since its contents would not be "x".
    for (const auto& name : Entries()) EXPECT_EQ(t.directory.Read(name), "x") << name;
    // Compares the beginning only, because places tried after the working directory may add lines
    // of their own.
    EXPECT_THAT(
        RescueReport(outcome),
        testing::StartsWith("quilm: the list had unsaved changes and could not be saved anywhere\n"
                            "quilm: rescue failed: RESCUE01.QLM to RESCUE99.QLM are all taken in " +
                            t.directory.Path().string() + "\n"));
}

// With the data path at the working directory that folder is tried twice, and said once.
TEST_F(EmergencySaveTest, AFolderTriedTwiceIsNamedOnce) {
    for (int n = 1; n <= 99; ++n) {
        t.directory.Write("RESCUE" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".QLM",
                          "x");
    }
    // An empty list of further folders leaves just the working directory, so the full report is
    // known and can be compared to its end.
    t.files = FileServices(t.directory.Path(), {});
    Type(1, "milk");
    EXPECT_EQ(RescueReport(WriteRescueFile(t.program)),
              "quilm: the list had unsaved changes and could not be saved anywhere\n"
              "quilm: rescue failed: RESCUE01.QLM to RESCUE99.QLM are all taken in " +
                  t.directory.Path().string() + "\n");
}

// A failure at any step of one place moves the list on to the next, and no place keeps a part of
// it: from the working directory (the data directory too here, so tried twice), and from the
// state folder, when the data directory is missing and every name in the working directory taken.
TEST_F(EmergencySaveTest, AFailureAtAnyStepLeavesOneWholeFileOrNone) {
    Type(1, "milk");
    const fs::path state = t.directory.Path() / "state" / "quilm";
    const fs::path temporary = t.directory.Path() / "tmp";
    // Only the temporary folder is made in advance; the state folder does not exist when the
    // sweeps begin.
    fs::create_directory(temporary);
    t.files = FileServices(t.directory.Path(), {state, temporary});
    // Looks through all folders below the temporary directory, so a partial file in any of the
    // places tried would be found. Files holding "taken" are the fillers written before the second
    // sweep and do not count.
    auto Rescues = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(t.directory.Path())) {
            if (entry.is_regular_file() && ReadFileBytes(entry.path()) != "taken")
                found.push_back(entry.path());
        }
        return found;
    };
    // Repeats the rescue with operation 1 failing, then 2, and so on. If a rescue needs 12
    // operations, run 13 meets no failure, uses fewer than n, and ends the loop after its checks.
    auto Sweep = [&](const char* where) {
        for (long n = 1;; ++n) {
            t.files.FailOperation(n);
            const RescueOutcome outcome = WriteRescueFile(t.program);
            // Read before FailOperation is called again, since the count runs from the last such
            // call.
            const long used = t.files.OperationsSinceFailureSet();
            t.files.FailOperation(0);
            ASSERT_EQ(outcome.kind, RescueOutcome::Written) << where << ", operation " << n;
            ASSERT_EQ(Rescues(), std::vector<fs::path>{outcome.path})
                << where << ", operation " << n;
            ASSERT_EQ(ReadFileBytes(outcome.path), ListFileBytes(t.state().Lines))
                << where << ", operation " << n;
            // Frees the name, so the next run starts from the same folder contents and Rescues
            // finds one file at most.
            fs::remove(outcome.path);
            if (used < n) break;
        }
    };
    Sweep("working directory");
    for (int n = 1; n <= 99; ++n) {
        t.directory.Write("RESCUE" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".QLM",
                          "taken");
    }
    // With the data folder missing and all 99 names taken in the working directory, the rescue has
    // to go on to the state folder, or to the temporary one when that fails.
    t.state().Config.DataPath = "A:\\MISSING\\";
    Sweep("state folder");
}

TEST_F(EmergencySaveTest, SaysWhereTheListWentAndWritesANewFileForEachStop) {
    Type(1, "milk");
    const RescueOutcome first = WriteRescueFile(t.program);
    EXPECT_EQ(RescueReport(first), "quilm: the list had unsaved changes; it was saved as " +
                                       (t.directory.Path() / "RESCUE01.QLM").string() + "\n");
    // A rescue does not mark the list as saved: the same unchanged list is written again, under
    // the next number.
    EXPECT_EQ(WriteRescueFile(t.program).path, t.directory.Path() / "RESCUE02.QLM");
    // An outcome built by hand, with one line expected per reason, in order. Byte 27 has to come
    // out as the text \033, so that a path cannot send control sequences to the terminal.
    EXPECT_EQ(RescueReport({RescueOutcome::NoPlace,
                            {},
                            {"open /d/RESCUE01.QLM: Permission denied",
                             "make directory /s/\x1b[7m: Read-only file system"}}),
              "quilm: the list had unsaved changes and could not be saved anywhere\n"
              "quilm: rescue failed: open /d/RESCUE01.QLM: Permission denied\n"
              "quilm: rescue failed: make directory /s/\\033[7m: Read-only file system\n");
    EXPECT_EQ(RescueReport({RescueOutcome::Written, "/d/\x1b[7m/RESCUE01.QLM", {}}),
              "quilm: the list had unsaved changes; it was saved as /d/\\033[7m/RESCUE01.QLM\n");
    // A default outcome gives no text at all, not even a line end.
    EXPECT_EQ(RescueReport({}), "");
}

}  // namespace
}  // namespace quilm::test

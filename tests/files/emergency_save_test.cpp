// The emergency save: the changed list kept under a fresh RESCUEnn name that Open reads back,
// never over a file, never half written.
#include "files/emergency_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/fixtures.h"
#include "support/headless.h"

namespace quilm::test {
namespace {

namespace fs = std::filesystem;

class EmergencySaveTest : public testing::Test {
  public:
    void Type(int line, const Text& text) { t.state().Lines[line] = FitTo(text, 70); }
    void Command(EntryPoint (*command)(Program&), const Text& name) {
        t.Keys(Keys(
            {std::vector<std::string>(8, key::Del), Typed(name), {key::Enter, "x", key::Esc}}));
        command(t.program);
        t.keyboard.Clear();
    }
    std::vector<std::string> Entries(const fs::path& under = {}) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(t.directory.Path() / under)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    TestProgram t;
};

struct UnchangedCase {
    const char* name;
    std::function<void(EmergencySaveTest&)> arrange;
};

std::ostream& operator<<(std::ostream& out, const UnchangedCase& c) {
    return out << c.name;
}

class NothingToKeep : public EmergencySaveTest,
                      public testing::WithParamInterface<UnchangedCase> {};

TEST_P(NothingToKeep, WritesNoFile) {
    GetParam().arrange(*this);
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
    t.state().Lines[50] = "from elsewhere\x01\x7f\xb0 short";
    Type(99, "last");
    const ListStore kept = t.state().Lines;
    const RescueOutcome outcome = WriteRescueFile(t.program);
    ASSERT_EQ(outcome.kind, RescueOutcome::Written);
    EXPECT_EQ(outcome.path, t.directory.Path() / "RESCUE01.QLM");
    EXPECT_EQ(t.directory.Read("RESCUE01.QLM"), ListFileBytes(kept));
    t.state().Lines.Clear();
    Command(OpenCommand, "rescue01");
    EXPECT_EQ(t.state().ListName, "rescue01");
    EXPECT_TRUE(t.state().Lines == kept);
}

TEST_F(EmergencySaveTest, AListChangedAfterItWasOpenedIsKept) {
    Type(3, "milk");
    Command(SaveCommand, "SHOP");
    Command(OpenCommand, "SHOP");
    Type(4, "eggs");
    EXPECT_EQ(WriteRescueFile(t.program).kind, RescueOutcome::Written);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"RESCUE01.QLM", "SHOP.QLM"}));
}

TEST_F(EmergencySaveTest, TakesTheFirstFreeNameAndReplacesNothing) {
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
    t.state().Config.DataPath = "A:\\LISTS\\";
    EXPECT_EQ(WriteRescueFile(t.program).path, t.directory.Path() / "lists" / "RESCUE01.QLM");
    t.state().Config.DataPath = "A:\\MISSING\\";
    EXPECT_EQ(WriteRescueFile(t.program).path, t.directory.Path() / "RESCUE01.QLM");
    EXPECT_FALSE(fs::exists(t.directory.Path() / "MISSING"));
}

TEST_F(EmergencySaveTest, NoFreeNameLeavesEveryFileAlone) {
    for (int n = 1; n <= 99; ++n) {
        t.directory.Write("RESCUE" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".QLM",
                          "x");
    }
    Type(1, "milk");
    EXPECT_EQ(WriteRescueFile(t.program).kind, RescueOutcome::NoPlace);
    for (const auto& name : Entries()) EXPECT_EQ(t.directory.Read(name), "x") << name;
}

// With the data directory in the working directory, a failure there is tried once more.
TEST_F(EmergencySaveTest, AFailureAtAnyStepLeavesOneWholeFileOrNone) {
    Type(1, "milk");
    for (long n = 1;; ++n) {
        t.files.FailOperation(n);
        const RescueOutcome outcome = WriteRescueFile(t.program);
        const long used = t.files.OperationsSinceFailureSet();
        t.files.FailOperation(0);
        ASSERT_EQ(outcome.kind, RescueOutcome::Written) << "operation " << n;
        ASSERT_EQ(Entries(), std::vector<std::string>{"RESCUE01.QLM"}) << "operation " << n;
        ASSERT_EQ(t.directory.Read("RESCUE01.QLM"), ListFileBytes(t.state().Lines))
            << "operation " << n;
        fs::remove(outcome.path);
        if (used < n) break;
    }
}

TEST_F(EmergencySaveTest, SaysOnStderrWhereTheListWent) {
    Type(1, "milk");
    testing::internal::CaptureStderr();
    EmergencySave(t.program);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find((t.directory.Path() / "RESCUE01.QLM").string()), std::string::npos) << said;
    testing::internal::CaptureStderr();
    EmergencySave(t.program);  // a second signal writes a second file, never over the first
    EXPECT_NE(testing::internal::GetCapturedStderr().find("RESCUE02.QLM"), std::string::npos);
}

}  // namespace
}  // namespace quilm::test

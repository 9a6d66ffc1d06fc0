// The emergency save where POSIX alone can show it: a link another user planted in a sticky
// folder, folders an ordinary user may not write, the rescue's file modes, and the XDG folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "files/emergency_save.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/ordinary_user.h"
#include "support/printers.h"
#include "support/temp_directory.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;

class EmergencySaveOwnersTest : public testing::Test {
  public:
    void Type(int line, const Text& text) { t.state().Lines[line] = FitTo(text, 70); }
    TestProgram t;
};

// The data folder is reached through a link another user planted in a sticky folder: the
// list would land in a folder of theirs, so the next place takes it.
TEST_F(EmergencySaveOwnersTest, PassesOverADataFolderBehindALinkAnotherUserPlanted) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link as another user";
    const fs::path shared = t.directory.Path() / "shared", theirs = t.directory.Path() / "theirs";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    fs::create_directory(theirs);
    fs::create_directory_symlink(theirs, shared / "lists");
    ASSERT_EQ(::lchown((shared / "lists").c_str(), OrdinaryUser().uid, OrdinaryUser().gid), 0);
    Type(1, "milk");
    t.state().Config.DataPath = "A:\\SHARED\\LISTS\\";
    EXPECT_EQ(WriteRescueFile(t.program).path, t.directory.Path() / "RESCUE01.QLM");
    EXPECT_TRUE(fs::is_empty(theirs));
}

// The folders of an ordinary user who may write none, some or all of them; the data directory
// and the working directory belong to someone else.
struct PlacesCase {
    const char* name;
    bool stateWritable;      // the folder that holds the program's own state folder
    bool temporaryWritable;  // the folder for temporary files
    const char* landsIn;     // "" when nowhere
};

class RescueAsAnOrdinaryUser : public EmergencySaveOwnersTest,
                               public testing::WithParamInterface<PlacesCase> {
  public:
    fs::path Folder(const char* name, bool writable) {
        const fs::path path = t.directory.Path() / name;
        fs::create_directory(path);
        if (writable) {
            EXPECT_EQ(chown(path.c_str(), test::OrdinaryUser().uid, test::OrdinaryUser().gid), 0);
            chmod(path.c_str(), 0755);
        } else {
            chmod(path.c_str(), 0555);
        }
        return path;
    }
};

TEST_P(RescueAsAnOrdinaryUser, TriesTheStateFolderThenTheTemporaryFolder) {
    const PlacesCase& c = GetParam();
    chmod(t.directory.Path().c_str(), 0555);  // the working directory
    Folder("lists", false);
    t.state().Config.DataPath = "A:\\LISTS\\";
    const fs::path state = Folder("home", c.stateWritable) / ".local" / "state" / "quilm";
    const fs::path temporary = Folder("tmp", c.temporaryWritable);
    t.files = FileServices(t.directory.Path(), {state, temporary});
    Type(1, "milk");
    const std::string where = c.landsIn;
    const fs::path rescue = (where == "state" ? state : temporary) / "RESCUE01.QLM";
    EXPECT_EQ(test::AsOrdinaryUser([&]() -> std::string {
                  const RescueOutcome outcome = WriteRescueFile(t.program);
                  if (where.empty() && outcome.kind != RescueOutcome::NoPlace)
                      return "written to " + outcome.path.string();
                  if (!where.empty() && outcome.path != rescue)
                      return "written to \"" + outcome.path.string() + "\"";
                  return "";
              }),
              "");
    chmod(t.directory.Path().c_str(), 0700);
    if (where.empty()) {
        EXPECT_FALSE(fs::exists(state));
        return;
    }
    EXPECT_EQ(ReadFileBytes(rescue), ListFileBytes(t.state().Lines));
    struct stat info {};
    ASSERT_EQ(stat(rescue.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "others may read the list";
    EXPECT_EQ(info.st_uid, test::OrdinaryUser().uid);
    if (where == "state") {
        ASSERT_EQ(stat(state.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RescueAsAnOrdinaryUser,
    testing::Values(PlacesCase{"StateFolderMadeWhenMissing", true, true, "state"},
                    PlacesCase{"TemporaryFolderWhenTheStateFolderCannotBeMade", false, true, "tmp"},
                    PlacesCase{"NowhereWhenNoFolderTakesIt", false, false, ""}),
    [](const testing::TestParamInfo<PlacesCase>& p) { return std::string(p.param.name); });

// Where a rescue goes when no list folder takes it. The environment as it was is put back.
class SpareDirectoryEnvironment : public testing::Test {
  public:
    SpareDirectoryEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~SpareDirectoryEnvironment() override {
        for (const auto& [name, value] : saved_) Set(name, value ? value->c_str() : nullptr);
    }
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static constexpr const char* kNames[] = {"XDG_STATE_HOME", "HOME", "TMPDIR"};

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SpareDirectoryEnvironment, FollowTheUsualVariablesAndTheirDefaults) {
    struct Case {
        const char* state;
        const char* home;
        const char* temporary;
        const char* stateDirectory;
        const char* temporaryDirectory;
    };
    const Case cases[] = {
        {"/var/st", "/home/ann", "/scratch", "/var/st/quilm", "/scratch"},
        {nullptr, "/home/ann", nullptr, "/home/ann/.local/state/quilm", "/tmp"},
        {"", "/home/ann", "", "/home/ann/.local/state/quilm", "/tmp"},
        {"relative/st", "/home/ann", "/scratch", "/home/ann/.local/state/quilm", "/scratch"},
    };
    for (const Case& c : cases) {
        Set("XDG_STATE_HOME", c.state);
        Set("HOME", c.home);
        Set("TMPDIR", c.temporary);
        EXPECT_EQ(SpareDirectoriesFromEnvironment(),
                  (std::vector<fs::path>{c.stateDirectory, c.temporaryDirectory}))
            << (c.state ? c.state : "unset");
    }
}
}  // namespace
}  // namespace quilm::test

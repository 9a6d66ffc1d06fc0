// The real program on a terminal saving lists in folders shared with others: a list the user may
// write in a folder they may not, a link another user planted in a sticky folder, and one planted
// at the random name chosen for the new copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "pty_program.h"
#include "support/fixtures.h"
#include "support/ordinary_user.h"
#include "support/temp_directory.h"
#include "support/text_checks.h"

namespace quilm::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

const std::string kOldList = RepeatedListBytes(std::string(70, 'o'));

// Past the title screen, "shared" typed into line 1, then Save with the offered name LIST1.
void EditAndSave(PtyProgram& quilm) {
    // Each wait lets the screen settle before the next keys go out.
    quilm.WaitUntilQuiet();
    quilm.Send(" eshared\r");
    quilm.WaitUntilQuiet();
    quilm.Send("s\r");
    quilm.WaitUntilQuiet();
}

void Quit(PtyProgram& quilm) {
    quilm.Send("qy");
    // A failed ASSERT only leaves this helper; the calling test goes on.
    ASSERT_TRUE(quilm.WaitForEnd(milliseconds(10000))) << "still running 10 s after Quit";
}

std::set<std::string> NamesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename());
    return names;
}

TEST(SharedFolder, AListTheUserMayWriteInAFolderTheyMayNotIsSavedInPlace) {
    TempDirectory root;
    fs::permissions(root.Path(), fs::perms(0755));
    const fs::path locked = root.Path() / "locked", spare = root.Path() / "spare";
    fs::create_directory(locked);
    fs::create_directory(spare);
    root.Write("locked/LIST1.QLM", kOldList);
    fs::create_hard_link(locked / "LIST1.QLM", locked / "OTHER.QLM");
    HandOver(root.Path(), OrdinaryUser());
    fs::permissions(locked, fs::perms(0555));

    PtyProgram quilm(QUILM_BINARY, locked,
                     {.ordinaryUser = true, .environment = {{"TMPDIR", spare.string()}}});
    EditAndSave(quilm);
    EXPECT_FALSE(Contains(quilm.Output(), "Disk error"));
    Quit(quilm);

    const std::string saved = root.Read("locked/LIST1.QLM");
    ASSERT_EQ(saved.size(), 7326u);
    EXPECT_EQ(saved.substr(0, 10), "\"shared   ");
    EXPECT_EQ(saved.substr(74), Times(98, Record(std::string(70, ' '))));
    EXPECT_EQ(root.Read("locked/OTHER.QLM"), saved) << "the other name is the same file";
    struct stat info {};
    ASSERT_EQ(::stat((locked / "LIST1.QLM").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, OrdinaryUser().uid);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(info.st_nlink, 2u);
    EXPECT_EQ(NamesIn(locked), (std::set<std::string>{"LIST1.QLM", "OTHER.QLM"}));
    EXPECT_TRUE(NamesIn(spare).empty()) << "the copy of the old list was left behind";
}

TEST(SharedFolder, ALinkAnotherUserPlantedInAStickyFolderIsNotWrittenThrough) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link as another user";
    TempDirectory root;
    const fs::path shared = root.Path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    root.Write("precious", "root's own file");
    fs::create_symlink(root.Path() / "precious", shared / "LIST1.QLM");
    ASSERT_EQ(::lchown((shared / "LIST1.QLM").c_str(), OrdinaryUser().uid, OrdinaryUser().gid), 0);

    PtyProgram quilm(QUILM_BINARY, shared);
    EditAndSave(quilm);
    EXPECT_TRUE(Contains(quilm.Output(), "Disk error")) << "the save was not refused";
    quilm.Send("x");
    quilm.WaitUntilQuiet();
    quilm.Send("\x1b");
    quilm.WaitUntilQuiet();
    Quit(quilm);

    EXPECT_EQ(root.Read("precious"), "root's own file");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(shared / "LIST1.QLM")));
}

// The new copy goes to a random name beside the list; another user who takes that very name
// first, with a link to a file of the user's, only makes the program pick another name.
TEST(SharedFolder, ALinkPlantedAtTheNameChosenForTheNewCopyIsNotWrittenThrough) {
    TempDirectory root;
    const fs::path shared = root.Path() / "shared";
    fs::create_directory(shared);
    root.Write("shared/LIST1.QLM", kOldList);
    root.Write("precious", "the user's own file");
    const fs::path precious = root.Path() / "precious";

    PtyProgram quilm(QUILM_BINARY, shared,
                     {.environment = {{"LD_PRELOAD", QUILM_PLANTED_LINK_SHIM},
                                      {"QUILM_TEST_LINK_TARGET", precious.string()},
                                      {"ASAN_OPTIONS", SanitizerOptionsWithAShimFirst()}}});
    EditAndSave(quilm);
    EXPECT_FALSE(Contains(quilm.Output(), "Disk error"));
    Quit(quilm);

    EXPECT_EQ(root.Read("precious"), "the user's own file");
    const std::string saved = root.Read("shared/LIST1.QLM");
    ASSERT_EQ(saved.size(), 7326u);
    EXPECT_EQ(saved.substr(0, 10), "\"shared   ");
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(shared / "LIST1.QLM")));
    const auto names = NamesIn(shared);
    ASSERT_EQ(names.size(), 2u)
        << "the planted link is no longer beside the list, or more was left";
    const fs::path planted = shared / *names.begin();  // the dot sorts first
    EXPECT_EQ(planted.filename().string().substr(0, 11), ".LIST1.QLM.");
    EXPECT_EQ(planted.filename().string().size(), 17u);
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(planted)));
    EXPECT_EQ(fs::read_symlink(planted), precious);
}

}  // namespace
}  // namespace quilm::test

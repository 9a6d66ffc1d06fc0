// Open and Save with links: a link is written through, but not one another user planted in a
// sticky folder. POSIX only: wine makes no symbolic links, and sticky folders are POSIX's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/headless.h"

namespace quilm::test {
namespace {

namespace fs = std::filesystem;

class ListFileLinkTest : public ::testing::Test {
  protected:
    EntryPoint Save(const std::vector<std::string>& keys) {
        t.Keys(keys);
        const EntryPoint next = SaveCommand(t.program);
        EXPECT_EQ(t.keyboard.Remaining(), 0u);
        return next;
    }
    TestProgram t;
};

TEST_F(ListFileLinkTest, ALinkIsWrittenThrough) {
    fs::create_directory(t.directory.Path() / "real");
    t.directory.Write("real/kept.qlm", "old");
    fs::create_symlink("real/kept.qlm", t.directory.Path() / "LIST1.QLM");
    Save({key::Enter});
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(t.directory.Path() / "LIST1.QLM")));
    EXPECT_EQ(t.directory.Read("real/kept.qlm").size(), 7326u);
}

// In a shared sticky folder another user's link is found by its name in any case, and refused.
TEST_F(ListFileLinkTest, ALinkPlantedInAStickyFolderIsNotWrittenThrough) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link as another user";
    const fs::path shared = t.directory.Path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    t.directory.Write("mine.qlm", "mine");
    fs::create_symlink(t.directory.Path() / "mine.qlm", shared / "list1.qlm");
    ASSERT_EQ(::lchown((shared / "list1.qlm").c_str(), 65534, 65534), 0);
    t.state().Config.DataPath = "A:\\SHARED\\";
    EXPECT_EQ(Save({key::Enter, "x", key::Esc}), EntryPoint::RedrawList) << "Disk error, then Esc";
    EXPECT_EQ(t.directory.Read("mine.qlm"), "mine");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(shared / "list1.qlm")));
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace quilm::test

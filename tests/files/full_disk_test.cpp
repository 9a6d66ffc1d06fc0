// A save onto a full disk: a tiny file system of its own, in a private mount namespace.
// POSIX only: the mount and its namespace are Linux's.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/fixtures.h"
#include "support/headless.h"

namespace quilm::test {
namespace {

namespace fs = std::filesystem;

// What the child reports through its exit status.
enum Outcome : int {
    kIntact = 0,
    kNoNamespace = 10,  // no private mount namespace or no tmpfs here
    kOldFileChanged = 11,
    kTemporaryLeft = 12,
    kNoMessage = 13,
    kKeysLeft = 14,
};

// Runs in the forked child: the disk holds the old list file and room for little more. With a
// second hard link the list is written in place, after a copy of its old contents that does
// not fit either.
int SaveOntoFullDisk(bool hardLinked) {
    if (::unshare(CLONE_NEWNS) != 0) return kNoNamespace;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNoNamespace;
    Headless h;
    const fs::path& disk = h.directory().Path();
    if (::mount("quilm-full", disk.c_str(), "tmpfs", 0, "size=8k") != 0) return kNoNamespace;
    // Unmounted before h removes its directory, whichever way the child leaves.
    struct Unmount {
        const fs::path& path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{disk};
    h.directory().Write("LIST1.QLM", NumberedRecords(99, "old "));
    if (h.directory().Read("LIST1.QLM") != NumberedRecords(99, "old ")) return kNoNamespace;
    if (hardLinked) fs::create_hard_link(disk / "LIST1.QLM", disk / "OTHER.QLM");
    h.Begin();
    h.state().Lines = NumberedList("new ");
    h.Press({"s", key::Enter});
    if (h.Row(11).find("Disk error...  (press a key)") == std::string::npos) return kNoMessage;
    h.Press({"x", key::Esc});
    if (h.Row(16).find("Save as") != std::string::npos) return kKeysLeft;
    if (h.directory().Read("LIST1.QLM") != NumberedRecords(99, "old ")) return kOldFileChanged;
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(disk)) ++entries;
    if (entries != (hardLinked ? 2 : 1)) return kTemporaryLeft;
    return kIntact;
}

class FullDisk : public testing::TestWithParam<bool> {};

TEST_P(FullDisk, ASaveThatDoesNotFitLeavesTheOldFileWhole) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root for a private mount namespace with a tiny tmpfs";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(SaveOntoFullDisk(GetParam()));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
    const int outcome = WEXITSTATUS(status);
    if (outcome == kNoNamespace)
        GTEST_SKIP() << "no private mount namespace or tmpfs available here";
    EXPECT_NE(outcome, kNoMessage) << "the save did not fail with \"Disk error...  (press a key)\"";
    EXPECT_NE(outcome, kKeysLeft) << "Esc at the prompt offered again did not end the command";
    EXPECT_NE(outcome, kOldFileChanged) << "the old list file was changed";
    EXPECT_NE(outcome, kTemporaryLeft) << "a temporary file was left beside the list file";
    EXPECT_EQ(outcome, kIntact);
}

INSTANTIATE_TEST_SUITE_P(Lists, FullDisk, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "HardLinked" : "Alone");
                         });

}  // namespace
}  // namespace quilm::test

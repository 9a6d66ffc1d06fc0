// Real disks that refuse: full, read-only, a name too long, a directory where the file should
// be, a working directory that has gone. Every task that writes is told so on screen, the old
// files stay as they were, nothing is left behind, and the emergency save finds another place
// or says it found none.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "files/emergency_save.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;

// Runs one scripted session against a program whose disk has been spoiled and compares the
// directory before and after each task. The parent test forks; the child mounts a tmpfs if the
// case needs one, writes the old files, starts the program, spoils its surroundings and walks
// through save, open, setup, print, emergency save and quit. Failed checks gather as text that
// goes back through a pipe, and an empty text means success. The order matters: mount first, then
// the old files, then the read-only remount.
const Text kOldConfiguration =
    "1,2,3,4,5,6,1,8,4,10,6,12,0,9,\"A:\\\",\"LIST1   \",\"n\",\"y\"\r\n";
// A whole page of a tmpfs, so that on a full disk a printout cannot go into its last page.
const Text kOldPrintout = "an earlier printout\r\n\f" + Text(4096 - 22, '.');

// Full and ReadOnly both start from the same 16k tmpfs; ReadOnly is remounted once the old files
// are on it. Writable needs no mount, so those cases run without root.
enum class Disk { Full, ReadOnly, Writable };

struct Environment {
    const char* name;
    Disk disk;                             // a tmpfs of its own, or the test's directory
    // Empty where the disk alone causes the failure.
    std::function<void(Headless&)> spoil;  // what goes wrong once the program runs
    // False for the full and the read-only disk, which can still be read.
    bool openFails;                        // reading the list file fails too
    // False where only the data path is spoiled: the setup and the printout do not go through it.
    bool othersFail;                       // the setup's save and the printout fail too
    RescueOutcome::Kind rescue;
};

// Collects what went wrong in the child, which cannot report through gtest.
struct Findings {
    // One line for each check that failed; the parent expects it to be empty.
    std::string text;
    void Check(bool holds, const std::string& what) {
        if (!holds) text += what + "\n";
    }
};

bool Shows(Headless& h, int row, const std::string& text) {
    return h.Row(row).find(text) != std::string::npos;
}

// Every entry of the directory with what it holds; "" when the directory has gone.
std::string Snapshot(Headless& h) {
    // The error_code overload turns a missing directory into an empty loop instead of an
    // exception.
    std::string all;
    std::error_code missing;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(h.directory().Path(), missing)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so without the sort two equal directories could compare as
    // different.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        // A directory cannot be read as a file, so it gets a marker, as in
        // "LIST1.QLM=<directory>".
        const bool isDirectory = fs::is_directory(h.directory().Path() / name);
        all += name + "=" + (isDirectory ? "<directory>" : h.directory().Read(name)) + "\n";
    }
    return all;
}

void RunEveryTask(Headless& h, const Environment& environment, Findings& found) {
    std::string before = Snapshot(h);
    auto OnlyTheOldFiles = [&](Headless&) { return Snapshot(h) == before; };
    h.state().Lines[1] = FitTo("milk", 70);
    h.Press(std::vector<std::string>{"s", key::Enter});
    found.Check(Shows(h, 11, "Disk error...  (press a key)"), "Save: no disk error");
    h.Press(std::vector<std::string>{"x", key::Esc});
    found.Check(OnlyTheOldFiles(h), "Save: the files changed");
    h.Press(std::vector<std::string>{"o", key::Enter});
    if (environment.openFails) {
        found.Check(Shows(h, 11, "File not found...  (press a key)"), "Open: no failure");
        h.Press(std::vector<std::string>{"x", key::Esc});
        found.Check(h.state().Lines[1] == FitTo("milk", 70), "Open: the list changed");
    } else {
        found.Check(h.state().Lines[1] == FitTo("old 1", 70), "Open: the list was not read");
        h.Press(key::Esc);
        h.state().Lines[1] = FitTo("milk", 70);
    }
    h.Press(SetupPassThenSave());
    if (environment.othersFail) {
        found.Check(Shows(h, 19, "Disk error...     Try again ?  (Y/N)"), "Setup: no disk error");
        h.Press(std::vector<std::string>{"n", "x"});
        found.Check(OnlyTheOldFiles(h), "Setup: the files changed");
        h.Press(std::vector<std::string>{"p", "y"});
        found.Check(Shows(h, 11, "Printer error...  (press a key)"), "Print: no printer error");
        h.Press(std::vector<std::string>{"x"});
        found.Check(OnlyTheOldFiles(h), "Print: the files changed");
    } else {
        found.Check(Shows(h, 16, "System configuration saved"), "Setup: not saved");
        h.Press(std::vector<std::string>{"x", "p", "y"});
        found.Check(h.directory().Read("LPT1.PRN").size() > kOldPrintout.size(),
                    "Print: nothing printed");
        before = Snapshot(h);
    }
    const RescueOutcome rescue = WriteRescueFile(h.program());
    found.Check(rescue.kind == environment.rescue, "emergency save: not the expected outcome");
    if (rescue.kind == RescueOutcome::Written) fs::remove(rescue.path);
    found.Check(OnlyTheOldFiles(h), "emergency save: the files changed");
    h.Press(std::vector<std::string>{"q", "y"});
    found.Check(h.Ended(), "the program did not quit");
}

void WriteOldFiles(Headless& h) {
    h.directory().Write("LIST1.QLM", NumberedRecords(99, "old "));
    h.directory().Write("QUILM.CFG", kOldConfiguration);
    h.directory().Write("LPT1.PRN", kOldPrintout);
}

// In the child: its own mounts, so a tmpfs can be put over the test's directory.
std::string RunInChild(const Environment& environment, bool& skipped) {
    Headless h;
    if (environment.disk != Disk::Writable) {
        // The order counts: a namespace of its own, then private propagation for every mount in
        // it, then the tmpfs. Without the private step the tmpfs could appear in the parent
        // namespace as well. With 4096-byte pages, 16k is four pages: one for the old printout,
        // one for the configuration and two for the list.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("quilm-disk", h.directory().Path().c_str(), "tmpfs", 0, "size=16k") != 0) {
            skipped = true;
            return "";
        }
    }
    WriteOldFiles(h);
    Findings found;
    // Proves that the old files fitted; otherwise a later "unchanged" could mean that they were
    // never whole.
    found.Check(h.directory().Read("LIST1.QLM") == NumberedRecords(99, "old ") &&
                    h.directory().Read("LPT1.PRN") == kOldPrintout,
                "the old files could not be written");
    if (environment.disk == Disk::ReadOnly) {
        // Only now, since the old files had to be written first.
        found.Check(::mount(nullptr, h.directory().Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY,
                            nullptr) == 0,
                    "no read-only remount");
    }
    h.Begin();
    // Calling an empty std::function would throw.
    if (environment.spoil) environment.spoil(h);
    RunEveryTask(h, environment, found);
    // Detached lazily, so a file or working directory still in use there cannot make it fail as
    // busy, and before `h` is destroyed on return.
    if (environment.disk != Disk::Writable) ::umount2(h.directory().Path().c_str(), MNT_DETACH);
    return found.text;
}

class RealFailure : public testing::TestWithParam<Environment> {};

// The fork keeps the mounts and a removed working directory away from the other tests in this
// process.
TEST_P(RealFailure, IsToldAndChangesNoFile) {
    const Environment& environment = GetParam();
    if (environment.disk != Disk::Writable && ::geteuid() != 0) {
        GTEST_SKIP() << "needs root for a private mount namespace";
    }
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never returns into gtest to run the remaining tests a
    // second time.
    if (child == 0) {
        bool skipped = false;
        const std::string findings = RunInChild(environment, skipped);
        const std::string message = skipped ? "SKIP" : findings;
        [[maybe_unused]] const ssize_t n = ::write(report[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string findings;
    char bytes[512];
    // Reads until the child's end closes, and before waitpid, so a long report cannot block the
    // child on a full pipe.
    for (ssize_t n; (n = ::read(report[0], bytes, sizeof bytes)) > 0;) findings.append(bytes, n);
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
    // No finding can be mistaken for this word, since each one ends with a newline.
    if (findings == "SKIP") GTEST_SKIP() << "no private mount namespace or tmpfs here";
    EXPECT_EQ(findings, "");
}

// Longer than the 255 bytes Linux file systems commonly allow for one name.
const std::string kLongDirectory(300, 'D');

// The two booleans are openFails and othersFail, in that order.
INSTANTIATE_TEST_SUITE_P(
    Disks, RealFailure,
    testing::Values(
        Environment{"FullDisk", Disk::Full, nullptr, false, true, RescueOutcome::NoPlace},
        Environment{"ReadOnlyDisk", Disk::ReadOnly, nullptr, false, true, RescueOutcome::NoPlace},
        Environment{"NameTooLong", Disk::Writable,
                    [](Headless& h) { h.state().Config.DataPath = "A:\\" + kLongDirectory + "\\"; },
                    true, false, RescueOutcome::Written},
        Environment{"DirectoriesWhereTheFilesShouldBe", Disk::Writable,
                    [](Headless& h) {
                        for (const char* name : {"LIST1.QLM", "QUILM.CFG", "LPT1.PRN"}) {
                            // The name still exists afterwards, but opening it for writing as a
                            // file fails.
                            fs::remove(h.directory().Path() / name);
                            fs::create_directory(h.directory().Path() / name);
                        }
                    },
                    true, true, RescueOutcome::Written},
        Environment{"WorkingDirectoryGone", Disk::Writable,
                    [](Headless& h) { fs::remove_all(h.directory().Path()); }, true, true,
                    RescueOutcome::NoPlace}),
    [](const testing::TestParamInfo<Environment>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace quilm::test

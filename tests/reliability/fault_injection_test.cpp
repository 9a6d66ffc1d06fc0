// Every file operation of every task that touches the disk made to fail in turn, through the
// whole program: the task's own message and retry, the old file byte for byte, no temporary file,
// the list as it was, and a program that still saves and quits afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;

const Text kOldConfiguration =
    "1,2,3,4,5,6,1,8,4,10,6,12,0,9,\"A:\\\",\"OLD     \",\"n\",\"y\"\r\n";
const Text kOldPrintout = "an earlier printout\r\n\f";

struct FileTask {
    const char* name;
    const char* file;              // the file the task writes or reads
    Text oldBytes;                 // what that file holds before
    std::vector<std::string> run;  // from the main screen to the task's file work
    int messageRow;                // where the failure is told
    const char* message;
    std::vector<std::string> retry;  // after the message: try again and get through
    bool changesTheList;             // Open: the list is the file's once it gets through
    // How the file stands in its folder, when not as a file of its own: the save then writes
    // it in place, and every other name of it must show what the file shows.
    enum Shape { Alone, HardLinked, BehindALink } shape = Alone;
};

const FileTask kSaveOverAListFile = {
    "SaveOverAListFile", "LIST1.QLM", ListFileBytes(NumberedList("old ")),
    {"s", key::Enter},   11,          "Disk error...  (press a key)",
    {"x", key::Enter},   false};
const FileTask kPrintTheList = {"PrintTheList",  "LPT1.PRN", kOldPrintout,
                                {"p", "y"},      11,         "Printer error...  (press a key)",
                                {"x", "p", "y"}, false};

// The same task with its file standing otherwise in its folder.
FileTask Shaped(FileTask task, const char* name, FileTask::Shape shape) {
    task.name = name;
    task.shape = shape;
    return task;
}

const FileTask kTasks[] = {
    kSaveOverAListFile,
    {"OpenAListFile",
     "LIST1.QLM",
     ListFileBytes(NumberedList("file ")),
     {"o", key::Enter},
     11,
     "File not found...  (press a key)",
     {"x", key::Enter},
     true},
    {"SaveTheSetup",
     "QUILM.CFG",
     kOldConfiguration,
     SetupPassThenSave(),
     19,
     "Disk error...     Try again ?  (Y/N)",
     {"y"},
     false},
    kPrintTheList,
    Shaped(kSaveOverAListFile, "SaveOverAHardLinkedList", FileTask::HardLinked),
    Shaped(kSaveOverAListFile, "SaveThroughALink", FileTask::BehindALink),
    Shaped(kPrintTheList, "PrintThroughALink", FileTask::BehindALink),
};

// The other name of the task's file: a second hard link, or what the link leads to.
const char* kOtherName = "OTHER.NAM";

// The whole program on the main screen with a list in memory and the task's file on disk.
struct Session {
    explicit Session(const FileTask& fileTask) : task(fileTask) {
        const fs::path folder = h.directory().Path();
        if (task.shape == FileTask::BehindALink) {
            h.directory().Write(kOtherName, task.oldBytes);
            fs::create_symlink(kOtherName, folder / task.file);
        } else {
            h.directory().Write(task.file, task.oldBytes);
        }
        if (task.shape == FileTask::HardLinked)
            fs::create_hard_link(folder / task.file, folder / kOtherName);
        h.Begin();
        h.state().Lines = NumberedList("memory ");
    }
    bool Shows(int row, const std::string& text) {
        return h.Row(row).find(text) != std::string::npos;
    }
    // A new file not yet renamed, or a copy of the old contents kept while writing in place.
    bool AnyTemporaryFile() {
        for (const auto& entry : fs::directory_iterator(h.directory().Path())) {
            const std::string name = entry.path().filename().string();
            if (name.front() == '.' || name.find('~') != std::string::npos) return true;
        }
        return false;
    }
    // The file is still what it was in its folder: a link still a link, both names one file.
    bool KeepsItsShape() {
        const fs::path folder = h.directory().Path();
        switch (task.shape) {
            case FileTask::Alone:
                return true;
            case FileTask::HardLinked:
                return fs::hard_link_count(folder / task.file) == 2 &&
                       fs::equivalent(folder / task.file, folder / kOtherName);
            case FileTask::BehindALink:
                return fs::is_symlink(fs::symlink_status(folder / task.file));
        }
        return false;
    }
    const FileTask& task;
    Headless h;
};

// What the file holds after the task got through once, without any failure.
Text BytesAfterSuccess(const FileTask& task) {
    Session s(task);
    s.h.Press(task.run);
    return s.h.directory().Read(task.file);
}

class EveryFailure : public testing::TestWithParam<FileTask> {};

TEST_P(EveryFailure, IsToldAndRetriedAndLosesNothing) {
    const FileTask& task = GetParam();
    const Text newBytes = BytesAfterSuccess(task);
    // A task that writes must change its file, or the checks below would prove nothing.
    ASSERT_TRUE(task.changesTheList || newBytes != task.oldBytes) << "the task wrote nothing";
    long injected = 0;
    for (long n = 1;; ++n) {
        Session s(task);
        s.h.files().FailOperation(n);
        s.h.Press(task.run);
        if (s.h.files().OperationsSinceFailureSet() < n) break;  // got through: every step tried
        ++injected;
        ASSERT_TRUE(s.Shows(task.messageRow, task.message)) << "operation " << n << ":\n"
                                                            << s.h.Row(task.messageRow);
        // Once the new file has been put in place only syncing its directory can still fail.
        const Text now = s.h.directory().Read(task.file);
        ASSERT_TRUE(now == task.oldBytes || now == newBytes) << "operation " << n;
        ASSERT_FALSE(s.AnyTemporaryFile()) << "operation " << n;
        ASSERT_TRUE(s.KeepsItsShape()) << "operation " << n;
        ASSERT_TRUE(s.h.state().Lines == NumberedList("memory ")) << "operation " << n;
        ASSERT_EQ(s.h.state().ListName, "new file") << "operation " << n;

        s.h.Press(task.retry);
        const Text retried = s.h.directory().Read(task.file);
        if (task.file == std::string("LPT1.PRN")) {
            // A printout that failed only when its device was closed has gone out already.
            const Text printout = newBytes.substr(kOldPrintout.size());
            ASSERT_TRUE(retried == newBytes || retried == newBytes + printout) << "operation " << n;
        } else {
            ASSERT_EQ(retried, newBytes) << "operation " << n << ": the retry did not get through";
        }
        ASSERT_FALSE(s.AnyTemporaryFile()) << "operation " << n;
        ASSERT_TRUE(s.KeepsItsShape()) << "operation " << n;
        ASSERT_TRUE(s.h.state().Lines ==
                    (task.changesTheList ? NumberedList("file ") : NumberedList("memory ")));

        // Still working: a save under another name, then Quit.
        s.h.files().FailOperation(0);
        s.h.Press(Keys({{key::Esc, key::Esc, "s"},
                        std::vector<std::string>(8, key::Del),
                        Typed("CHECK"),
                        {key::Enter}}));
        ASSERT_EQ(s.h.directory().Read("CHECK.QLM"), ListFileBytes(s.h.state().Lines))
            << "operation " << n;
        s.h.Press(std::vector<std::string>{"q", "y"});
        ASSERT_TRUE(s.h.Ended()) << "operation " << n;
    }
    EXPECT_GT(injected, 2) << "the task used fewer file operations than it should";
    std::cout << task.name << ": " << injected << " failures injected\n";
}

INSTANTIATE_TEST_SUITE_P(Tasks, EveryFailure, testing::ValuesIn(kTasks),
                         [](const testing::TestParamInfo<FileTask>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace quilm::test

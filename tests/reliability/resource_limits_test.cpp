// Limits set on the program from outside (ulimit, prlimit). A write past the file-size limit
// fails like any other write and loses nothing; a start without the descriptors or the memory
// it needs ends with one line on standard error and status 1, with the terminal as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "pty_program.h"
#include "support/child_process.h"
#include "support/fixtures.h"
#include "support/printers.h"
#include "support/sanitizer.h"
#include "support/temp_directory.h"
#include "support/text_checks.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Far below a list file's 7,326 bytes, far above what the old lists below hold.
constexpr rlim_t kFileSizeLimit = 4096;

// Every file of the directory with its bytes, so that a stray or changed file shows.
std::map<std::string, std::string> FilesIn(const TempDirectory& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(directory.Path())) {
        const std::string name = entry.path().filename().string();
        files[name] = directory.Read(name);
    }
    return files;
}

struct ListOnDisk {
    const char* name;
    void (*make)(const TempDirectory&);  // what stands at LIST1.QLM before the write
};

// 99 records of three letters: a list made elsewhere, small enough to be copied and put back.
const std::string kOldList = Times(99, "\"old\"\r\n");

const ListOnDisk kLists[] = {
    {"NoListYet", [](const TempDirectory&) {}},
    {"AListOfItsOwn", [](const TempDirectory& d) { d.Write("LIST1.QLM", kOldList); }},
    // Written in place, over the old list, which must come back when the write fails.
    {"AListWithASecondLink",
     [](const TempDirectory& d) {
         d.Write("LIST1.QLM", kOldList);
         fs::create_hard_link(d.Path() / "LIST1.QLM", d.Path() / "OTHER.QLM");
     }},
};

class FileSizeLimit : public testing::TestWithParam<ListOnDisk> {};

TEST_P(FileSizeLimit, MakesASaveADiskErrorThatChangesNoFile) {
    TempDirectory directory;
    GetParam().make(directory);
    const auto before = FilesIn(directory);
    PtyProgram quilm(QUILM_BINARY, directory.Path(), {.limits = {{RLIMIT_FSIZE, kFileSizeLimit}}});
    quilm.Send(" emilk\r");
    quilm.WaitUntilQuiet();
    quilm.Send("s\r");
    quilm.WaitUntilQuiet();
    EXPECT_TRUE(Contains(quilm.Output(), "Disk error...")) << "no disk error shown";
    EXPECT_EQ(FilesIn(directory), before);
    quilm.Send(" \x1b");  // past the message, then out of the prompt that comes again
    quilm.WaitUntilQuiet();
    quilm.Send("qy");
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end) << "the program did not go on after the failed save";
    EXPECT_TRUE(WIFEXITED(end->status) && WEXITSTATUS(end->status) == 0) << end->status;
}

INSTANTIATE_TEST_SUITE_P(Lists, FileSizeLimit, testing::ValuesIn(kLists),
                         [](const auto& test) { return std::string(test.param.name); });

// `quilm --import list1 --force` in `directory`, its standard input `text` and its standard
// error kept in `elsewhere` as errors.txt; the exit status, or -1 when a signal ended it.
int ImportUnderFileSizeLimit(const TempDirectory& directory, const TempDirectory& elsewhere,
                             const std::string& text) {
    elsewhere.Write("input.txt", text);
    const fs::path input = elsewhere.Path() / "input.txt";
    const fs::path errors = elsewhere.Path() / "errors.txt";
    return RunInChild([&] {
        const rlimit limit{kFileSizeLimit, kFileSizeLimit};
        const int in = open(input.c_str(), O_RDONLY);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || err < 0 || dup2(in, 0) < 0 || dup2(err, 2) < 0) return 125;
        if (chdir(directory.Path().c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 126;
        signal(SIGXFSZ, SIG_DFL);
        setenv("HOME", directory.Path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        execl(QUILM_BINARY, QUILM_BINARY, "--import", "list1", "--force", nullptr);
        return 127;
    });
}

TEST_P(FileSizeLimit, MakesAnImportFailWithAMessageAndChangesNoFile) {
    TempDirectory directory;
    TempDirectory elsewhere;
    GetParam().make(directory);
    const auto before = FilesIn(directory);
    EXPECT_EQ(ImportUnderFileSizeLimit(directory, elsewhere, "milk\nbread\n"), 1);
    EXPECT_EQ(elsewhere.Read("errors.txt"),
              "quilm: list \"list1\" was not written: write: File too large\n");
    EXPECT_EQ(FilesIn(directory), before);
}

struct StartCase {
    const char* name;
    int resource;
    rlim_t most;
    bool terminalTaken;  // the failure comes once the program has taken the terminal
    const char* said;    // the whole of standard error
};

const StartCase kStarts[] = {
    // Standard input, output and error leave one: too few for the signal pipe.
    {"FourDescriptors", RLIMIT_NOFILE, 4, false,
     "quilm: cannot start: pipe: Too many open files\r\n"},
    {"FiveDescriptors", RLIMIT_NOFILE, 5, false,
     "quilm: cannot read the entry of the terminal type \"xterm-256color\": Too many open "
     "files\r\n"},
    // Room for the program and its heap, not for the stack of the thread that shows progress.
    {"LittleMemory", RLIMIT_DATA, 1 << 20, true,
     "quilm: cannot start: no thread for the progress display: Resource temporarily "
     "unavailable\r\n"},
};

class StartWithout : public testing::TestWithParam<StartCase> {};

TEST_P(StartWithout, EndsWithOneLineAndTheTerminalAsItWas) {
    const StartCase& start = GetParam();
#ifdef QUILM_UNDER_ASAN
    if (start.resource == RLIMIT_DATA) GTEST_SKIP() << "the sanitizer needs more memory";
    // The sanitizer checks the type of a thrown exception by writing its memory into a pipe of
    // its own, which the descriptor limit leaves no room for.
    if (start.resource == RLIMIT_NOFILE) GTEST_SKIP() << "the sanitizer needs a descriptor";
#endif
    TempDirectory directory;
    PtyProgram quilm(QUILM_BINARY, directory.Path(), {.limits = {{start.resource, start.most}}});
    const auto end = quilm.WaitForEnd(milliseconds(10000));
    ASSERT_TRUE(end) << "still running";
    EXPECT_TRUE(WIFEXITED(end->status) && WEXITSTATUS(end->status) == 1) << end->status;
    const std::string& output = quilm.Output();
    if (start.terminalTaken) {
        EXPECT_EQ(TerminalLeftBroken(quilm), "");
        const std::size_t said = output.rfind(start.said);
        EXPECT_EQ(said + std::string(start.said).size(), output.size()) << output;
    } else {
        EXPECT_EQ(output, start.said);
        EXPECT_EQ(quilm.SettingsNow().c_lflag, quilm.SettingsAtStart().c_lflag);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, StartWithout, testing::ValuesIn(kStarts),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quilm::test

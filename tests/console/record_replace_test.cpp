// Writing record files where POSIX alone can show it: permissions kept, symbolic links, pipes,
// the mode of a new file and a file the user may not write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "console/record_file.h"
#include "support/fixtures.h"
#include "support/ordinary_user.h"
#include "support/temp_directory.h"

namespace quilm {
namespace {

namespace fs = std::filesystem;

using test::RepeatedListBytes;
using test::TempDirectory;
using test::WriteListRecords;

// The names in a directory, to see that no temporary file was left there.
std::set<std::string> NamesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename());
    return names;
}

unsigned PermissionsOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// Writes 99 records the way a list is saved; false when a step fails.
bool WriteList(RecordFile& file, const std::string& name, const Text& line) {
    return WriteListRecords(file, name, line).empty();
}

class RecordReplacement : public testing::Test {
  protected:
    TempDirectory directory;
    FileServices files{directory.Path()};
    RecordFile file{files};
};

TEST_F(RecordReplacement, KeepsThePermissionsOfTheOldFile) {
    directory.Write("LIST1.QLM", "old");
    fs::permissions(directory.Path() / "LIST1.QLM", fs::perms(0640));
    ASSERT_TRUE(WriteList(file, "LIST1.QLM", "new"));
    EXPECT_EQ(PermissionsOf(directory.Path() / "LIST1.QLM"), 0640u);

    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(WriteList(file, "NEW.QLM", "new"));
    EXPECT_EQ(PermissionsOf(directory.Path() / "NEW.QLM"), 0666u & ~mask)
        << "a new file follows the umask";
}

// A link stays a link; the file it leads to, over any chain of links, takes the new bytes.
TEST_F(RecordReplacement, WritesThroughSymbolicLinks) {
    fs::create_directory(directory.Path() / "data");
    directory.Write("data/real.qlm", "old");
    fs::create_symlink("data/real.qlm", directory.Path() / "LINK.QLM");
    fs::create_symlink(directory.Path() / "LINK.QLM", directory.Path() / "CHAIN.QLM");
    fs::create_symlink("data/absent.qlm", directory.Path() / "DANGLING.QLM");

    ASSERT_TRUE(WriteList(file, "CHAIN.QLM", "via chain"));
    EXPECT_TRUE(fs::is_symlink(directory.Path() / "LINK.QLM"));
    EXPECT_TRUE(fs::is_symlink(directory.Path() / "CHAIN.QLM"));
    EXPECT_EQ(directory.Read("data/real.qlm"), RepeatedListBytes("via chain"));

    ASSERT_TRUE(WriteList(file, "DANGLING.QLM", "made"));
    EXPECT_TRUE(fs::is_symlink(directory.Path() / "DANGLING.QLM"));
    EXPECT_EQ(directory.Read("data/absent.qlm"), RepeatedListBytes("made"));
    EXPECT_EQ(NamesIn(directory.Path() / "data"),
              (std::set<std::string>{"absent.qlm", "real.qlm"}));
}

TEST_F(RecordReplacement, ALinkThatLeadsInACircleFails) {
    fs::create_symlink("B.QLM", directory.Path() / "A.QLM");
    fs::create_symlink("A.QLM", directory.Path() / "B.QLM");
    EXPECT_FALSE(WriteList(file, "A.QLM", "x"));
    EXPECT_TRUE(fs::is_symlink(directory.Path() / "A.QLM"));
    EXPECT_EQ(NamesIn(directory.Path()), (std::set<std::string>{"A.QLM", "B.QLM"}));
}

TEST_F(RecordReplacement, WhatIsNoRegularFileIsNeverReplaced) {
    fs::create_directory(directory.Path() / "LIST1.QLM");
    EXPECT_THROW(file.OpenOutput("LIST1.QLM"), FileFailure);
    EXPECT_TRUE(fs::is_directory(directory.Path() / "LIST1.QLM"));
    ASSERT_EQ(::mkfifo((directory.Path() / "PIPE.QLM").c_str(), 0600), 0);
    EXPECT_THROW(file.OpenOutput("PIPE.QLM"), FileFailure);
    EXPECT_THROW(file.OpenOutput("NOWHERE/LIST1.QLM"), FileFailure);
    EXPECT_EQ(NamesIn(directory.Path()), (std::set<std::string>{"LIST1.QLM", "PIPE.QLM"}));
}

// A new output takes a name only where nothing stands, a dangling link included; a folder that
// takes no file is a failure, not a name to pass over.
TEST_F(RecordReplacement, ANewOutputReplacesNothing) {
    directory.Write("FILE.QLM", "old");
    fs::create_directory(directory.Path() / "FOLDER.QLM");
    fs::create_symlink("absent.qlm", directory.Path() / "LINK.QLM");
    for (const char* taken : {"FILE.QLM", "FOLDER.QLM", "LINK.QLM"})
        EXPECT_FALSE(file.OpenNewOutput(taken, 0600)) << taken;
    EXPECT_THROW(file.WriteSeparator(), FileFailure) << "nothing is open";
    EXPECT_THROW(file.OpenNewOutput("NOWHERE/NEW.QLM", 0600), FileFailure);
    EXPECT_EQ(directory.Read("FILE.QLM"), "old");
    EXPECT_EQ(NamesIn(directory.Path()),
              (std::set<std::string>{"FILE.QLM", "FOLDER.QLM", "LINK.QLM"}));

    ASSERT_TRUE(file.OpenNewOutput("NEW.QLM", 0600));
    file.WriteString("new");
    file.EndRecord();
    file.CloseFile();
    EXPECT_EQ(directory.Read("NEW.QLM"), "\"new\"\r\n");
    EXPECT_EQ(PermissionsOf(directory.Path() / "NEW.QLM"), 0600u);
}

// What was made of a new output is removed unless it was synced and closed, in that order.
TEST_F(RecordReplacement, AnUnfinishedNewOutputIsRemoved) {
    ASSERT_TRUE(file.OpenNewOutput("NEW.QLM", 0666));
    file.WriteString(Text(5000, 'x'));
    file.Abandon();
    {
        RecordFile unfinished(files);
        ASSERT_TRUE(unfinished.OpenNewOutput("NEW.QLM", 0666));
        unfinished.WriteString("never closed");
    }
    EXPECT_TRUE(NamesIn(directory.Path()).empty());
    std::vector<std::string> steps;
    for (long n = 1;; ++n) {
        ASSERT_LT(n, 100) << "a write never succeeded";
        files.FailOperation(n);
        try {
            ASSERT_TRUE(file.OpenNewOutput("NEW.QLM", 0666));
            file.WriteString("new");
            file.CloseFile();
            break;
        } catch (const FileFailure& failure) {
            const std::string what = failure.what();
            steps.push_back(what.substr(0, what.find(':')));
            EXPECT_TRUE(NamesIn(directory.Path()).empty()) << "after a failed " << steps.back();
        }
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"create", "write", "fsync", "close"}));
    EXPECT_EQ(directory.Read("NEW.QLM"), "\"new\"");
}

// Whichever way the save would take (a new file renamed over it, or the file written in place),
// a file the user may not write keeps its contents.
TEST_F(RecordReplacement, AFileTheUserMayNotWriteIsNotReplaced) {
    const fs::path root = directory.Path();
    fs::create_directories(root / "locked");
    for (const char* name : {"LIST1.QLM", "LINKED.QLM", "real.qlm", "locked/LIST1.QLM"})
        directory.Write(name, "old");
    fs::create_hard_link(root / "LINKED.QLM", root / "OTHER.QLM");
    fs::create_symlink("real.qlm", root / "LINK.QLM");
    test::HandOver(root, test::OrdinaryUser());
    for (const char* name : {"LIST1.QLM", "LINKED.QLM", "real.qlm", "locked/LIST1.QLM"})
        fs::permissions(root / name, fs::perms(0444));
    fs::permissions(root / "locked", fs::perms(0555));
    EXPECT_EQ(
        test::AsOrdinaryUser([&]() -> std::string {
            FileServices own(root);
            RecordFile writer(own);
            std::string found;
            for (const char* name : {"LIST1.QLM", "LINKED.QLM", "LINK.QLM", "locked/LIST1.QLM"}) {
                if (WriteList(writer, name, "new")) found += std::string(name) + " written; ";
            }
            return found;
        }),
        "");
    for (const char* name : {"LIST1.QLM", "LINKED.QLM", "real.qlm", "locked/LIST1.QLM"})
        EXPECT_EQ(directory.Read(name), "old") << name;
    EXPECT_EQ(NamesIn(root), (std::set<std::string>{"LINK.QLM", "LINKED.QLM", "LIST1.QLM",
                                                    "OTHER.QLM", "locked", "real.qlm"}));
}

}  // namespace
}  // namespace quilm

// Opening a record file for reading where POSIX alone can show it: a pipe, which is refused and
// never waited on, and a file the user may not read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/record_file.h"
#include "support/ordinary_user.h"
#include "support/temp_directory.h"

namespace quilm {
namespace {

using test::AsOrdinaryUser;
using test::HandOver;
using test::OrdinaryUser;
using test::TempDirectory;

TEST(RecordInput, OpeningFailsForWhatCannotBeRead) {
    TempDirectory directory;
    std::filesystem::create_directory(directory.Path() / "FOLDER.QLM");
    FileServices files(directory.Path());
    RecordFile file(files);
    EXPECT_THROW(file.OpenInput("MISSING.QLM"), FileFailure);
    EXPECT_THROW(file.OpenInput("NOWHERE/LIST1.QLM"), FileFailure);
    EXPECT_THROW(file.OpenInput("FOLDER.QLM"), FileFailure);
    ASSERT_EQ(::mkfifo((directory.Path() / "PIPE.QLM").c_str(), 0600), 0);
    EXPECT_THROW(file.OpenInput("PIPE.QLM"), FileFailure) << "a pipe is refused, never waited on";
    EXPECT_THROW(file.ReadStringField(), FileFailure) << "nothing is open after a failed open";
}

// Start-up and Open ask whether a file is there; only what stands there and cannot be read fails.
TEST(RecordInput, OpeningWhatIsNotThereIsAnAnswer) {
    TempDirectory directory;
    std::filesystem::create_directory(directory.Path() / "FOLDER.QLM");
    directory.Write("IN.TXT", "\"a\"\r\n");
    FileServices files(directory.Path());
    RecordFile file(files);
    EXPECT_FALSE(file.OpenInputIfThere("MISSING.QLM"));
    EXPECT_THROW(file.ReadStringField(), FileFailure) << "nothing is open after a missing file";
    EXPECT_FALSE(file.OpenInputIfThere("NOWHERE/LIST1.QLM"));
    EXPECT_THROW(file.OpenInputIfThere("FOLDER.QLM"), FileFailure);
    ASSERT_EQ(::mkfifo((directory.Path() / "PIPE.QLM").c_str(), 0600), 0);
    EXPECT_THROW(file.OpenInputIfThere("PIPE.QLM"), FileFailure);
    ASSERT_TRUE(file.OpenInputIfThere("IN.TXT"));
    EXPECT_EQ(file.ReadStringField(), "a");
}

TEST(RecordInput, OpeningFailsWithoutTheRightToRead) {
    TempDirectory directory;
    directory.Write("LOCKED.QLM", "\"a\"\r\n");
    std::filesystem::permissions(directory.Path() / "LOCKED.QLM", std::filesystem::perms::none);
    HandOver(directory.Path(), OrdinaryUser());
    EXPECT_EQ(AsOrdinaryUser([&]() -> std::string {
                  FileServices files(directory.Path());
                  RecordFile file(files);
                  try {
                      file.OpenInput("LOCKED.QLM");
                  } catch (const FileFailure&) {
                      return "";
                  }
                  return "a file without the right to read it was opened";
              }),
              "");
}

}  // namespace
}  // namespace quilm

// The rules of Windows for list files: device names refused, names the same in either case,
// both separators, drive letters, and Save's bytes and attributes on the Windows file calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "console/file_services.h"
#include "files/list_file.h"
#include "files/list_file_name.h"
#include "support/fixtures.h"
#include "support/temp_directory.h"

namespace quilm::test {
namespace {

namespace fs = std::filesystem;

class WindowsNamesTest : public testing::Test {
  protected:
    // Makes the folders on the way as well. The stream is a temporary, so the file is written and
    // closed when the statement ends.
    void Touch(const std::string& name) {
        fs::create_directories((dir.Path() / name).parent_path());
        std::ofstream(dir.Path() / name) << "x";
    }
    fs::path Path(const Text& dataPath, const Text& name) {
        return ListFilePath(files, dataPath, name);
    }

    // Must stay above the file services, which are built from its path: members are initialised in
    // the order of their declaration.
    TempDirectory dir;
    FileServices files{dir.Path()};
};

TEST_F(WindowsNamesTest, DeviceNamesAreRefusedAsListNames) {
    // The case of the letters doesn't matter, and an extension doesn't help: LPT1.X is still the
    // device.
    for (const char* name : {"CON", "prn", "Aux", "NUL", "COM1", "lpt9", "LPT1.X"}) {
        // Names the entry in the report when a pass of the loop fails.
        SCOPED_TRACE(name);
        EXPECT_THROW(Path("A:\\", name), FileFailure);
    }
    // Only beginning with a device name is no reason to refuse.
    EXPECT_NO_THROW(Path("A:\\", "CONSOLE"));
}

TEST_F(WindowsNamesTest, SaveOfADeviceNameWritesNothing) {
    // The spaces pad the name to eight characters and must not hide the device. Either call may
    // throw; what counts is that the folder stays empty.
    EXPECT_THROW(WriteListFile(files, Path("A:\\", "LPT1    "), NumberedList("x ")), FileFailure);
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST_F(WindowsNamesTest, AnExistingFileIsFoundInAnyCaseAndNamedAsTheFolderSpellsIt) {
    Touch("Lists/Shop.qlm");
    // native() compares the strings as spelled, so the letters' case counts. The result takes
    // "Lists" and "Shop.qlm" from the disk, not the capitals asked for.
    EXPECT_EQ(Path("A:\\LISTS\\", "shop").native(), (dir.Path() / "Lists" / "Shop.qlm").native());
}

TEST_F(WindowsNamesTest, BackslashesAndSlashesBothSeparateFolders) {
    fs::create_directories(dir.Path() / "LISTS" / "WEEK");
    // No such file exists yet, so the name is put in capitals and given the extension.
    const fs::path expected = dir.Path() / "LISTS" / "WEEK" / "PLAN.QLM";
    EXPECT_EQ(Path("A:\\LISTS\\WEEK\\", "plan").native(), expected.native());
    EXPECT_EQ(Path("A:/LISTS/WEEK/", "plan").native(), expected.native());
}

TEST_F(WindowsNamesTest, ADriveOtherThanAIsThatDrive) {
    // This forms a path and writes nothing to drive C.
    EXPECT_EQ(Path("C:\\QUILMTEST\\", "shop"), fs::path("C:\\QUILMTEST\\SHOP.QLM"));
    EXPECT_EQ(Path("A:\\", "shop"), dir.Path() / "SHOP.QLM") << "A: is the working folder";
}

// Names reach Windows in UTF-16: é (130) and Ω (234) of code page 437 are the characters
// themselves in the folder, not the bytes of their UTF-8.
TEST_F(WindowsNamesTest, NamesBeyondAsciiAreTheirCharacters) {
    fs::create_directory(dir.Path() / L"\u03A9");
    // 0xEA is 234 and 0x82 is 130. The ASCII letters become capitals, while é stays as it is.
    const fs::path list = Path("A:\\\xEA\\", "caf\x82");
    EXPECT_EQ(list.native(), (dir.Path() / L"\u03A9" / L"CAF\u00E9.QLM").native());
    WriteListFile(files, list, NumberedList("x "));
    EXPECT_TRUE(fs::exists(dir.Path() / L"\u03A9" / L"CAF\u00E9.QLM"));
    // A folder beyond ASCII must not get a device name past the check.
    EXPECT_THROW(WriteListFile(files, Path("A:\\\xEA\\", "CON"), NumberedList("x ")), FileFailure);
}

TEST_F(WindowsNamesTest, SaveWritesTheBytesOfLinuxAndKeepsTheOldFilesAttributes) {
    const fs::path list = dir.Path() / "SHOP.QLM";
    WriteListFile(files, list, NumberedList("old "));
    // The attribute has to be on the old file, or the check after the second save would prove
    // nothing.
    ASSERT_NE(::SetFileAttributesW(list.c_str(), FILE_ATTRIBUTE_HIDDEN), 0);
    const ListStore lines = NumberedList("new ");
    WriteListFile(files, list, lines);
    EXPECT_EQ(dir.Read("SHOP.QLM"), ListFileBytes(lines));
    EXPECT_NE(::GetFileAttributesW(list.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u)
        << "the new file did not take the old one's attributes";
    // Counts the folder's entries, hidden ones included; the list must be the single one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "a temporary file was left beside the list";
}

}  // namespace
}  // namespace quilm::test

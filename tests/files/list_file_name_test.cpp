// List file names: the name built from DataPath and the field, and where it lies on disk.
#include "files/list_file_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "support/printers.h"
#include "support/temp_directory.h"

namespace quilm {

// Found by gtest beside GivenList, so a failure shows the name and the folder.
inline void PrintTo(const GivenList& list, std::ostream* out) {
    *out << '"' << list.name << "\" in \"" << list.folder.string() << '"';
}

namespace test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;

// The data path and the name as the field holds it, with the file name expected from joining them.
// Text here is in code page 437, one byte to a character.
struct NameCase {
    const char* name;
    Text dataPath;
    Text fieldName;
    Text expected;
};

class ListFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ListFileNameTest, BuildsTheName) {
    EXPECT_EQ(ListFileName(GetParam().dataPath, GetParam().fieldName), GetParam().expected);
}

// The path is put in front as it stands, so it has to bring its own final backslash. Of the blanks
// that fill the field only trailing ones go, so " my list" keeps two. Capitals are made for a to z
// alone: byte \x82 is a small accented letter and stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Names, ListFileNameTest,
    ::testing::Values(
        NameCase{"trailing blanks dropped", "A:\\", "LIST1   ", "A:\\LIST1.QLM"},
        NameCase{"small letters in capitals", "A:\\", "shop    ", "A:\\SHOP.QLM"},
        NameCase{"the path in capitals too", "a:\\lists\\", "Shop", "A:\\LISTS\\SHOP.QLM"},
        NameCase{"leading and inner blanks kept", "A:\\", " my list", "A:\\ MY LIST.QLM"},
        NameCase{"only a to z change", "A:\\", "\x82\x84-x_1   ", "A:\\\x82\x84-X_1.QLM"},
        NameCase{"a full eight letters", "C:\\DATA\\", "abcdefgh", "C:\\DATA\\ABCDEFGH.QLM"}));

// A name given outside the program, as UTF-8: what Open's field could hold, or nothing.
struct GivenNameCase {
    const char* name;
    std::string utf8;
    // The name in code page 437, or nothing when the field could not hold it.
    std::optional<Text> expected;
};

class ListNameFromUtf8Test : public ::testing::TestWithParam<GivenNameCase> {};

TEST_P(ListNameFromUtf8Test, TakesWhatTheFieldCouldHold) {
    EXPECT_EQ(ListNameFromUtf8(GetParam().utf8), GetParam().expected);
}

// The text is converted to code page 437 before its length is judged: eight accented letters are
// 16 bytes in UTF-8 but eight here, and pass, while nine do not. The arrow is refused although the
// code page draws one, because its place is a control code. The overlong pair \xC1\x81 would give
// the letter A in a lax decoder and counts as malformed. Leading blanks are refused, trailing ones
// merely dropped.
INSTANTIATE_TEST_SUITE_P(
    Names, ListNameFromUtf8Test,
    ::testing::Values(GivenNameCase{"small letters as typed", "shop", "shop"},
                      GivenNameCase{"eight characters", "abcdefgh", "abcdefgh"},
                      GivenNameCase{"inner blank", "my list", "my list"},
                      GivenNameCase{"trailing blanks dropped", "shop   ", "shop"},
                      GivenNameCase{"a letter of code page 437", "caf\u00E9", "caf\x82"},
                      GivenNameCase{"nine characters", "abcdefghi", std::nullopt},
                      GivenNameCase{"nine counted in characters, not bytes",
                                    "\u00E9\u00E9\u00E9\u00E9\u00E9"
                                    "\u00E9\u00E9\u00E9\u00E9",
                                    std::nullopt},
                      GivenNameCase{"eight in characters, more in bytes",
                                    "\u00E9\u00E9\u00E9\u00E9\u00E9"
                                    "\u00E9\u00E9\u00E9",
                                    "\x82\x82\x82\x82\x82\x82\x82\x82"},
                      GivenNameCase{"empty", "", std::nullopt},
                      GivenNameCase{"only blanks", "   ", std::nullopt},
                      GivenNameCase{"leading blank", " shop", std::nullopt},
                      GivenNameCase{"a tab", "a\tb", std::nullopt},
                      GivenNameCase{"the control character 127", "a\x7F", std::nullopt},
                      GivenNameCase{"a glyph on a control code", "a\u2192", std::nullopt},
                      GivenNameCase{"no glyph in code page 437", "a\u20AC", std::nullopt},
                      GivenNameCase{"malformed UTF-8", "a\xE9", std::nullopt},
                      GivenNameCase{"an overlong form", "\xC1\x81", std::nullopt}));

// A list name as a shell hands it over: the extension dropped, a folder part kept apart.
struct GivenListCase {
    const char* name;
    std::string utf8;
    // Name first, then folder. An empty folder means none was given; no value at all means the
    // text is not a usable list name.
    std::optional<GivenList> expected;
};

class GivenListFromUtf8Test : public ::testing::TestWithParam<GivenListCase> {};

TEST_P(GivenListFromUtf8Test, TakesTheNameAndItsFolder) {
    // The home folder is passed in, so the result does not depend on who runs the test.
    EXPECT_EQ(GivenListFromUtf8(GetParam().utf8, "/home/me"), GetParam().expected);
}

// The folder is split off first, then one extension in any case, and the rest must fit the eight
// characters. So "shop1.qlm.qlm" becomes "shop1.qlm", which has nine, and is refused, while
// "abcdefgh.QLM" passes. An extension with nothing before it stays as the name. A tilde means home
// only when a slash follows.
INSTANTIATE_TEST_SUITE_P(
    Names, GivenListFromUtf8Test,
    ::testing::Values(
        GivenListCase{"a plain name", "shop1", GivenList{"shop1", ""}},
        GivenListCase{"the extension in capitals", "SHOP1.QLM", GivenList{"SHOP1", ""}},
        GivenListCase{"as tab completion gives it", "shop1.qlm", GivenList{"shop1", ""}},
        GivenListCase{"the extension in mixed case", "shop.Qlm", GivenList{"shop", ""}},
        GivenListCase{"eight characters and the extension", "abcdefgh.QLM",
                      GivenList{"abcdefgh", ""}},
        GivenListCase{"a relative folder", "lists/shop1", GivenList{"shop1", "lists"}},
        GivenListCase{"an absolute folder", "/abs/shop1.qlm", GivenList{"shop1", "/abs"}},
        GivenListCase{"the root", "/shop1", GivenList{"shop1", "/"}},
        GivenListCase{"the home folder", "~/x", GivenList{"x", "/home/me"}},
        GivenListCase{"below the home folder", "~/lists/x.QLM", GivenList{"x", "/home/me/lists"}},
        GivenListCase{"a tilde inside a name", "~x", GivenList{"~x", ""}},
        GivenListCase{"the extension alone is a name", ".qlm", GivenList{".qlm", ""}},
        GivenListCase{"another extension is part of the name", "a.txt", GivenList{"a.txt", ""}},
        GivenListCase{"only one extension comes off", "shop1.qlm.qlm", std::nullopt},
        GivenListCase{"nine characters before the extension", "groceries.qlm", std::nullopt},
        GivenListCase{"a folder without a name", "lists/", std::nullopt},
        GivenListCase{"a name part that cannot be typed", "lists/\x1b[31m", std::nullopt}));

// A list file name and where it should point: an anchor saying which folder to start from, and a
// path relative to it.
struct MappingCase {
    const char* name;
    Text listFileName;
    HostPath expected;
};

class MapListFileNameTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(MapListFileNameTest, MapsOntoThisSystem) {
    // Works on the name alone, with no folder passed in. Turning the anchor into a real folder and
    // matching case is tested with LocateListFile below.
    const HostPath mapped = MapListFileName(GetParam().listFileName);
    EXPECT_EQ(mapped.anchor, GetParam().expected.anchor);
    EXPECT_EQ(mapped.relative, GetParam().expected.relative);
}

// A letter and colon are dropped along with the backslashes right after them, so any drive means
// the working directory. A leading slash or backslash without a drive means the root. Backslashes
// become slashes one for one, which is why a doubled one inside the path stays doubled. The byte
// \x9C stands apart from the 5 in its literal because 5 is a hex digit and would be read as part
// of the escape.
INSTANTIATE_TEST_SUITE_P(
    Paths, MapListFileNameTest,
    ::testing::Values(
        MappingCase{"drive root is the working directory",
                    "A:\\LIST1.QLM",
                    {PathAnchor::WorkingDirectory, "LIST1.QLM"}},
        MappingCase{"any drive letter, small too",
                    "c:\\LIST1.QLM",
                    {PathAnchor::WorkingDirectory, "LIST1.QLM"}},
        MappingCase{
            "drive without backslash", "B:LIST1.QLM", {PathAnchor::WorkingDirectory, "LIST1.QLM"}},
        MappingCase{"drive and directories",
                    "A:\\DATA\\LISTS\\X.QLM",
                    {PathAnchor::WorkingDirectory, "DATA/LISTS/X.QLM"}},
        MappingCase{"doubled backslashes",
                    "A:\\\\DATA\\\\X.QLM",
                    {PathAnchor::WorkingDirectory, "DATA//X.QLM"}},
        MappingCase{"plain relative directory",
                    "DATA\\X.QLM",
                    {PathAnchor::WorkingDirectory, "DATA/X.QLM"}},
        MappingCase{"plain name", "X.QLM", {PathAnchor::WorkingDirectory, "X.QLM"}},
        MappingCase{
            "a digit and colon is no drive", "1:X.QLM", {PathAnchor::WorkingDirectory, "1:X.QLM"}},
        MappingCase{"slash begins an absolute path",
                    "/TMP/LISTS/X.QLM",
                    {PathAnchor::Root, "TMP/LISTS/X.QLM"}},
        MappingCase{
            "backslash without drive is the root", "\\TMP\\X.QLM", {PathAnchor::Root, "TMP/X.QLM"}},
        MappingCase{"tilde slash is the home directory",
                    "~/LISTS/X.QLM",
                    {PathAnchor::Home, "LISTS/X.QLM"}},
        MappingCase{"tilde backslash too", "~\\X.QLM", {PathAnchor::Home, "X.QLM"}},
        MappingCase{
            "tilde without slash is a name", "~X.QLM", {PathAnchor::WorkingDirectory, "~X.QLM"}},
        // Names on this system are UTF-8, as every other program reads and writes them.
        MappingCase{"letters of code page 437 in UTF-8",
                    "~\\LISTES\\\x90T\x82\\CAF\x82.QLM",
                    {PathAnchor::Home, u8"LISTES/\u00C9T\u00E9/CAF\u00E9.QLM"}},
        MappingCase{"other glyphs in UTF-8",
                    "A:\\\x9C"
                    "5 \xAB.QLM",
                    {PathAnchor::WorkingDirectory, u8"\u00A35 \u00BD.QLM"}}));

// The lookup against a real directory, which tells letters apart by case.
class LocateListFileTest : public ::testing::Test {
  protected:
    // Uses the temporary directory as the working directory and "home" below it as the home
    // folder, so all three anchors can be tested without touching the user's own folders.
    fs::path Locate(const Text& name) {
        return LocateListFile(name, dir.Path(), dir.Path() / "home");
    }
    // Creates the folders on the way first, so one call can set up a nested file. The content does
    // not matter, since these tests look at names.
    void Touch(const fs::path& relative) {
        fs::create_directories((dir.Path() / relative).parent_path());
        dir.Write(relative.string(), "x");
    }
    TempDirectory dir;
};

TEST_F(LocateListFileTest, NoFileKeepsTheCapitals) {
    EXPECT_EQ(Locate("A:\\SHOP.QLM"), dir.Path() / "SHOP.QLM");
    // A folder that does not exist keeps its capitals too, just as a missing file does.
    EXPECT_EQ(Locate("A:\\NEW\\SHOP.QLM"), dir.Path() / "NEW" / "SHOP.QLM");
}

// The program works in "."; the path it names in messages has no "/./" in it.
TEST_F(LocateListFileTest, TheWorkingDirectoryAsDotLeavesNoDotInThePath) {
    const fs::path home = dir.Path() / "home";
    EXPECT_EQ(LocateListFile("A:\\SHOP.QLM", dir.Path() / ".", home), dir.Path() / "SHOP.QLM");
    // Dots written inside the list file name disappear as well, not just the one ending the
    // working directory.
    EXPECT_EQ(LocateListFile(".\\LISTS\\.\\SHOP.QLM", dir.Path() / ".", home),
              dir.Path() / "LISTS" / "SHOP.QLM");
}

TEST_F(LocateListFileTest, AFileInSmallLettersIsUsed) {
    Touch("shop.qlm");
    EXPECT_EQ(Locate("A:\\SHOP.QLM"), dir.Path() / "shop.qlm");
    Touch("Lists/Week/plan.Qlm");
    // Case is matched separately for each part of the path: LISTS finds "Lists", WEEK finds
    // "Week", and the file name finds "plan.Qlm".
    EXPECT_EQ(Locate("A:\\LISTS\\WEEK\\PLAN.QLM"), dir.Path() / "Lists" / "Week" / "plan.Qlm");
}

TEST_F(LocateListFileTest, AnExactNameComesFirst) {
    // Where the file system ignores case, the second Touch would write to the first file and there
    // would be no choice to test.
    if (!NamesDifferByCase()) GTEST_SKIP() << "shop.qlm and SHOP.QLM are one file on this system";
    Touch("shop.qlm");
    Touch("SHOP.QLM");
    // Both files fit when case is ignored, and directory order is not fixed, so the exact spelling
    // has to win for the result to be predictable.
    EXPECT_EQ(Locate("A:\\SHOP.QLM"), dir.Path() / "SHOP.QLM");
}

TEST_F(LocateListFileTest, AnExistingDirectoryInOtherCaseTakesANewFile) {
    fs::create_directories(dir.Path() / "lists");
    // The two parts are decided separately: the folder exists and keeps its small letters, the
    // file does not and gets capitals.
    EXPECT_EQ(Locate("A:\\LISTS\\SHOP.QLM"), dir.Path() / "lists" / "SHOP.QLM");
}

TEST_F(LocateListFileTest, HomeAndAbsolutePaths) {
    Touch("home/lists/shop.qlm");
    // The tilde leads to the home folder passed in, and the parts below it are matched by case
    // like any others.
    EXPECT_EQ(Locate("~/LISTS/SHOP.QLM"), dir.Path() / "home" / "lists" / "shop.qlm");
    Touch("abs/shop.qlm");
    // The whole name comes in capitals; every directory on the way is found by case.
    Text absolute = ListFileName((dir.Path() / "abs").string() + "/", "shop");
    // ListFileName has put the temporary directory's own path in capitals too, so the lookup must
    // find its way back from the root through folders whose real names differ in case.
    EXPECT_EQ(Locate(absolute), dir.Path() / "abs" / "shop.qlm");
}

TEST_F(LocateListFileTest, ALinkCountsAsAnExistingName) {
    Touch("real/target.qlm");
    // A trial link shows whether the system can make one. The error code keeps a refusal from
    // throwing, so the test can skip instead of failing.
    std::error_code noLinks;
    fs::create_symlink("real/target.qlm", dir.Path() / "probe.qlm", noLinks);
    if (noLinks)
        GTEST_SKIP() << "this system makes no symbolic links (wine, Windows without the right)";
    fs::create_symlink("real/target.qlm", dir.Path() / "shop.qlm");
    EXPECT_EQ(Locate("A:\\SHOP.QLM"), dir.Path() / "shop.qlm");
    // This link leads nowhere. A check with fs::exists follows links and would report no file, yet
    // the name is taken, so the lookup has to return the link itself.
    fs::create_symlink("missing.qlm", dir.Path() / "dangling.qlm");
    EXPECT_EQ(Locate("A:\\DANGLING.QLM"), dir.Path() / "dangling.qlm");
}

// A folder named with the list from outside: the name matched for case in it, the folder
// taken as written.
TEST_F(LocateListFileTest, AFolderNamedWithTheListTakesThePlaceOfTheDataPath) {
    FileServices files(dir.Path());
    // Both a data path and a folder are given. The folder wins, so DATA must not appear in the
    // results below.
    const ListPlace lists{"A:\\DATA\\", "lists"};
    fs::create_directories(dir.Path() / "lists");
    // Field blanks are dropped and the name goes to capitals, as with a data path, while the
    // folder keeps its spelling.
    EXPECT_EQ(ListFilePath(files, lists, "shop1   "), dir.Path() / "lists" / "SHOP1.QLM");
    Touch("lists/shop1.qlm");
    // Once a file in small letters exists, the same lookup yields that file instead of the name in
    // capitals.
    EXPECT_EQ(ListFilePath(files, lists, "SHOP1"), dir.Path() / "lists" / "shop1.qlm");
    // Where names differ by case, Lists is another folder than lists.
    if (NamesDifferByCase()) {
        // Unlike a folder in the data path, this one is not matched by case: "Lists" stays
        // although "lists" exists.
        EXPECT_EQ(ListFilePath(files, ListPlace{"A:\\", "Lists"}, "shop1"),
                  dir.Path() / "Lists" / "SHOP1.QLM");
    }
    // An absolute folder is used as it is and not placed below the working directory.
    EXPECT_EQ(ListFilePath(files, ListPlace{"A:\\", dir.Path() / "lists"}, "shop1"),
              dir.Path() / "lists" / "shop1.qlm");
    // A drive or a root typed into Open's field stays inside the folder.
    EXPECT_EQ(ListFilePath(files, lists, "A:\\x"), dir.Path() / "lists" / "X.QLM");
    EXPECT_EQ(ListFilePath(files, lists, "/x"), dir.Path() / "lists" / "X.QLM");
    // With an empty folder the data path applies again, here as DATA below the working directory.
    EXPECT_EQ(ListFilePath(files, ListPlace{"A:\\DATA\\", ""}, "x"), dir.Path() / "DATA" / "X.QLM");
}

// The names Windows keeps for its devices, which a list there cannot have.
TEST(IsWindowsDeviceName, NamesTheDevicesInEitherCaseWhateverFollowsADot) {
    // The part before the dot decides, so "NUL.X" is a device too. "CON     " shows that blanks
    // filling the field do not hide one.
    for (const char* name :
         {"CON", "con", "PRN", "Aux", "NUL", "COM1", "com9", "LPT1", "LPT9", "NUL.X", "CON     "}) {
        EXPECT_TRUE(IsWindowsDeviceName(name)) << name;
    }
    // Near misses that remain usable: COM0, because the numbers start at 1; LPT, because it needs
    // a number; PRN1, because it takes none; and " CON", because a leading blank belongs to the
    // name.
    for (const char* name : {"CONX", "CO", "COM0", "LPT", "PRN1", "XCON", "NULL", " CON"}) {
        EXPECT_FALSE(IsWindowsDeviceName(name)) << name;
    }
}

}  // namespace
}  // namespace test
}  // namespace quilm

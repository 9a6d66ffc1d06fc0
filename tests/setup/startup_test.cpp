// Start-up: the title screen, the configuration from the file or all defaults, the first key.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "config_text.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "files/emergency_save.h"
#include "files/list_file_name.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/printers.h"
#include "support/text_checks.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// This is exactly 59 characters, the width the tests read from row 15, so it can be compared
// without padding. The leading blanks are part of the expected picture.
const char* const kNotFound = "     Configuration file not found ... using system defaults";
const char* const kUsing = "                Using configuration file setup            ";

// Everything on a row from `column` on, trailing blanks kept up to `width` characters.
std::string At(const Headless& h, int row, int column, int width) {
    // The last column is inclusive, hence the minus one: column 34 with width 12 reads columns 34
    // to 45.
    return CellsUtf8(h.screen(), row, column, column + width - 1);
}

TEST(TitleScreen, BannerIsSixRowsOfBlockLettersFromColumnNine) {
    Headless h(StartAt::TitleScreen);
    h.Begin();
    bool letterAtNine = false;
    for (int row = 3; row <= 8; ++row) {
        // The row text counts from 0 and screen columns from 1, so substr(0, 8) is columns 1 to 8,
        // substr(73) is columns 74 to 80 and text[8] is column 9.
        const Text text = h.screen().RowText(row);
        EXPECT_EQ(text.substr(0, 8), Blanks(8)) << "row " << row;
        EXPECT_EQ(text.substr(73), Blanks(7)) << "row " << row;
        // The scan starts at column 5, left of the letters: columns 5 to 8 are blank by the check
        // above, yet they must carry the banner's colours too.
        for (int column = 5; column <= 73; ++column) {
            const Cell& cell = h.At(row, column);
            const char32_t glyph = GlyphOf(cell.character);
            EXPECT_TRUE(glyph == U' ' || glyph == U'█' || glyph == U'▀' || glyph == U'▄')
                << "row " << row << " column " << column;
            EXPECT_EQ(cell.foreground, 12);
            EXPECT_EQ(cell.background, 0);
        }
        // A letter may leave column 9 blank on some rows, so one hit in the six rows is enough to
        // show that the banner starts there.
        letterAtNine = letterAtNine || text[8] != ' ';
    }
    EXPECT_TRUE(letterAtNine);
}

TEST(TitleScreen, FixedTextsInBrightWhiteOnBlack) {
    Headless h(StartAt::TitleScreen);
    h.Begin();
    struct Expected {
        int row;
        int column;
        std::string text;
    };
    // The list type is spelled out because nested braces alone would give the loop no element type
    // to deduce.
    for (const Expected& e : std::initializer_list<Expected>{
             {10, 34, " Version 1.0"},
             {12, 24, "Copyright (C) 2026 Quilm Software"},
             {18, 33, " Press a key ... "},
             {22, 39, "╔╔╔╗"},
             {23, 39, "╠╠╠╣"},
         }) {
        // The width is counted in characters, not bytes: "╔╔╔╗" fills 4 cells but takes 12 bytes
        // in UTF-8.
        EXPECT_EQ(At(h, e.row, e.column, static_cast<int>(FromUtf8(e.text).size())), e.text);
        // The expected cell borrows its character from the screen, so this compares only the
        // colours, 15 on 0, and the flag. The text itself was checked above.
        EXPECT_EQ(h.At(e.row, e.column + 1),
                  (Cell{h.At(e.row, e.column + 1).character, 15, 0, false}));
    }
    // Nothing else on the rows of the notice and the prompt.
    EXPECT_EQ(At(h, 12, 1, 23), std::string(23, ' '));
    // The notice is 33 characters from column 24, so it ends at column 56 and leaves 57 to 80
    // blank.
    EXPECT_EQ(At(h, 12, 57, 24), std::string(24, ' '));
    EXPECT_FALSE(h.screen().CursorVisible());
}

struct StartCase {
    const char* name;
    const char* file;  // nullptr: no file
    const char* progress;
    int mainTextFg;
    int mainTextBg;
    int borderFg;
};

// A file is taken whole or not at all. SeventeenValues lacks only the last of the 18 values, and
// ColourOutOfRange has 9 where ValidFile has 7 as its thirteenth. Both start with the same valid
// 14 and 1, yet the expected colours are the defaults 15 and 7, so no value read before the fault
// may survive.
const StartCase kStartCases[] = {
    {"NoFile", nullptr, kNotFound, 15, 7, 15},
    {"ValidFile", "14,1,15,7,0,15,0,15,2,15,3,4,7,6,\"C:\\\",\"LIST1   \",\"Y\",\"Y\"\r\n", kUsing,
     14, 1, 4},
    {"SeventeenValues", "14,1,15,7,0,15,0,15,2,15,3,4,7,6,\"C:\\\",\"LIST1   \",\"Y\"\r\n",
     kNotFound, 15, 7, 15},
    {"ColourOutOfRange", "14,1,15,7,0,15,0,15,2,15,3,4,9,6,\"C:\\\",\"LIST1   \",\"Y\",\"Y\"\r\n",
     kNotFound, 15, 7, 15},
    {"EmptyFile", "", kNotFound, 15, 7, 15},
};

// GoogleTest registers the parameterised tests under the suite name Cases/StartUp. The plain
// TEST(StartUp, ...) tests below form a separate suite, which matters when filtering.
class StartUp : public testing::TestWithParam<StartCase> {};

TEST_P(StartUp, ShowsWhatItDidAndRunsInTheColoursItFound) {
    const StartCase& c = GetParam();
    Headless h(StartAt::TitleScreen);
    // Only nullptr means no file; the empty string of EmptyFile still creates one. The file has to
    // be there before Begin, which runs the start-up that reads it.
    if (c.file) h.directory().Write("QUILM.CFG", c.file);
    h.Begin();
    // The expected text is padded to 59 characters, so anything left over after a shorter message,
    // up to column 68, fails the test.
    EXPECT_EQ(At(h, 15, 10, 59),
              std::string(c.progress) + std::string(59 - std::string(c.progress).size(), ' '));
    EXPECT_EQ(At(h, 18, 33, 17), " Press a key ... ");
    h.Press("x");
    // Three bytes are one character here, because "┌" takes three bytes in UTF-8.
    EXPECT_EQ(h.Row(2).substr(0, 3), "┌");
    // A list cell, a frame cell.
    EXPECT_EQ(h.At(3, 10).foreground, c.mainTextFg);
    EXPECT_EQ(h.At(3, 10).background, c.mainTextBg);
    EXPECT_EQ(h.At(2, 1).foreground, c.borderFg);
    // The conversion to std::string makes this compare the text rather than two pointers. The
    // colours above sample two cells; this covers the whole configuration after a fallback.
    if (std::string(c.progress) == kNotFound) {
        EXPECT_EQ(Describe(h.state().Config), Describe(Defaults()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUp, testing::ValuesIn(kStartCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Covers forms the table does not: a string without quotes, a comma inside quotes, lower-case and
// unusual letters for the last two values, and no line break at the end.
TEST(StartUp, ValidFileIsUsedUnchanged) {
    Headless h(StartAt::TitleScreen);
    // The shadow colour does not match the main text: it is taken as it stands.
    h.directory().Write("QUILM.CFG", "1,2,3,4,5,6,1,8,4,10,6,12,0,13,X:\\,\"N,AME   \",n,q");
    h.Press(key::Enter);
    const Configuration& c = h.state().Config;
    // 13 occurs only as the fourteenth number, so this also shows that the numbers were not
    // shifted while reading.
    EXPECT_EQ(c.MainTextFgLow.Value(), 13);
    EXPECT_EQ(c.DataPath, "X:\\");
    EXPECT_EQ(c.DefaultName, "N,AME   ");
    EXPECT_EQ(c.DoubleSpacing, "n");
    EXPECT_EQ(c.DateTimeHeading, "q");
}

TEST(StartUp, ReadFailureAfterTheOpenFallsBackToDefaults) {
    Headless h(StartAt::TitleScreen);
    h.directory().Write("QUILM.CFG", "1,2,3,4,5,6,1,8,4,10,6,12,0,13,\"X\",\"N\",\"n\",\"n\"\r\n");
    // The numbers in the file are those the test above accepts, so the fallback must come from the
    // failed second operation and not from the contents.
    h.files().FailOperation(2);
    h.Begin();
    EXPECT_EQ(At(h, 15, 10, 59), kNotFound);
    h.Press("x");
    EXPECT_EQ(Describe(h.state().Config), Describe(Defaults()));
}

// The key that closes the title is used up: an arrow or F1 there does nothing more.
TEST(StartUp, KeyThatClosesTheTitleGoesNoFurther) {
    for (const std::string& closing :
         std::vector<std::string>{key::Down, key::F1, key::PgDn, "t"}) {
        Headless h(StartAt::TitleScreen);
        h.Press(closing);
        EXPECT_EQ(h.state().CurrentLine, 1);
        EXPECT_EQ(h.state().TopLine, 1);
        EXPECT_EQ(h.Row(23).substr(0, 7), "  New  ");
        EXPECT_EQ(h.At(3, 2).character, 16);
    }
}

// Where the configuration comes from: the working directory's file, else the user's own, and
// the setup screen's save goes back to the file that was read or tried.
enum class Place { WorkingDirectory, User };

struct PlaceCase {
    const char* name;
    const char* local;  // ./QUILM.CFG, if there is one
    const char* user;   // the user's own file, if there is one
    const char* progress;
    int mainTextFg;
    Place saved;  // where the setup screen writes
};

// The two valid lines differ in the first colour, 14 against 13, and in the data path, so both the
// screen and the saved bytes tell which file was read.
const char* const kUserLine =
    "14,1,15,7,0,15,0,15,2,15,3,4,7,6,\"C:\\\",\"LIST1   \",\"Y\",\"Y\"\r\n";
const char* const kLocalLine =
    "13,1,15,7,0,15,0,15,2,15,3,4,7,5,\"D:\\\",\"LIST1   \",\"Y\",\"Y\"\r\n";
const char* const kDamaged = "14,1,15,7";

// A damaged local file still hides a valid user's file: the defaults are used and the save mends
// the local one. With neither file, the save creates one in the working directory.
const PlaceCase kPlaceCases[] = {
    {"OnlyTheUsersFile", nullptr, kUserLine, kUsing, 14, Place::User},
    {"TheWorkingDirectoryWins", kLocalLine, kUserLine, kUsing, 13, Place::WorkingDirectory},
    {"ADamagedLocalFileStillWins", kDamaged, kUserLine, kNotFound, 15, Place::WorkingDirectory},
    {"ADamagedUsersFileIsMended", nullptr, kDamaged, kNotFound, 15, Place::User},
    {"NeitherFile", nullptr, nullptr, kNotFound, 15, Place::WorkingDirectory},
};

class ConfigurationPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(ConfigurationPlace, IsReadAndWrittenBackUnchanged) {
    const PlaceCase& c = GetParam();
    Headless h(StartAt::TitleScreen);
    const std::filesystem::path userDirectory = h.directory().Path() / "config" / "quilm";
    const std::string userFile = "config/quilm/QUILM.CFG";
    // The folder is made in every case, so the cases differ only in which files exist.
    std::filesystem::create_directories(userDirectory);
    if (c.local) h.directory().Write("QUILM.CFG", c.local);
    if (c.user) h.directory().Write(userFile, c.user);
    h.request().userConfigurationFile = userDirectory / "QUILM.CFG";
    h.Begin();
    EXPECT_EQ(At(h, 15, 10, 59),
              std::string(c.progress) + std::string(59 - std::string(c.progress).size(), ' '));
    h.Press("x");
    EXPECT_EQ(h.At(3, 10).foreground, c.mainTextFg);

    h.Press(SetupPassThenSave());
    // After a successful read the save must give back the same bytes, from the local file if there
    // is one. After a fallback it must write the line of defaults instead.
    const std::string written =
        std::string(c.progress) == kUsing ? (c.local ? c.local : c.user) : kDefaultLine;
    const bool toUser = c.saved == Place::User;
    EXPECT_EQ(h.directory().Read(toUser ? userFile : "QUILM.CFG"), written);
    // The file not chosen for saving must keep its contents if it existed and must not be created
    // if it did not.
    const char* other = toUser ? c.local : c.user;
    EXPECT_EQ(h.directory().Exists(toUser ? "QUILM.CFG" : userFile), other != nullptr);
    if (other) {
        EXPECT_EQ(h.directory().Read(toUser ? "QUILM.CFG" : userFile), other) << "untouched";
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ConfigurationPlace, testing::ValuesIn(kPlaceCases),
                         [](const auto& test) { return std::string(test.param.name); });

StartRequest ListNamed(const Text& name) {
    StartRequest request;
    request.list = GivenList{name, {}};
    return request;
}

// A list named from outside: the title screen as always, then the list opened over the main
// screen, or Open's own message when it cannot be.
TEST(StartWithList, OpensTheListOnceTheTitleIsClosed) {
    Headless h(StartAt::TitleScreen, ListNamed("shop"));
    ListStore lines;
    lines[1] = FitTo("milk", 70);
    lines[99] = FitTo("last", 70);
    h.directory().Write("SHOP.QLM", ListFileBytes(lines));
    h.Begin();
    EXPECT_EQ(At(h, 18, 33, 17), " Press a key ... ") << "the title screen first";
    h.Press(key::Down);
    EXPECT_EQ(h.state().Lines, lines);
    EXPECT_EQ(h.state().ListName, "shop    ") << "as Open's field holds it";
    EXPECT_EQ(At(h, 1, 64, 14), "Using shop    ");
    EXPECT_EQ(At(h, 3, 8, 4), "milk");
    EXPECT_FALSE(Contains(h.Row(16), "Reading")) << "no box left over the list";
    EXPECT_EQ(h.state().CurrentLine, 1) << "the key that closed the title went no further";
    EXPECT_EQ(h.At(3, 2).character, 16) << "the marker on line 1";
    h.Press(key::Down);
    EXPECT_EQ(h.state().CurrentLine, 2) << "the main loop takes the next key";
}

TEST(StartWithList, AMissingListGivesOpensMessageOverTheMainScreen) {
    Headless h(StartAt::TitleScreen, ListNamed("shop"));
    // This key closes the title only. The message then waits for a key of its own, which is the
    // second "x" below.
    h.Press("x");
    EXPECT_EQ(At(h, 11, 24, 32), "File not found...  (press a key)");
    EXPECT_EQ(h.Row(23).substr(0, 7), "  New  ") << "over the main screen";
    EXPECT_EQ(At(h, 1, 64, 14), "Using new file");
    h.Press("x");
    EXPECT_FALSE(Contains(h.Row(11), "File not found"));
    EXPECT_FALSE(Contains(h.Row(16), "Open ...")) << "no Open prompt follows";
    EXPECT_EQ(h.state().ListName, "new file");
    EXPECT_EQ(h.state().Lines, ListStore());
    h.Press(std::vector<std::string>{"q", "y"});
    EXPECT_TRUE(h.Ended()) << "the main loop takes the next key";
}

// A list named with a folder: Open's and Save's own fields as ever, the file and the rescue in
// that folder, until the setup screen is given another data path.
TEST(StartWithList, AFolderNamedWithTheListIsWhereItIsSavedAndRescued) {
    StartRequest request;
    // The folder is relative and is expected under the test's own directory, as the paths below
    // show.
    request.list = GivenList{"shop1", "lists"};
    Headless h(StartAt::TitleScreen, request);
    ListStore lines;
    lines[1] = FitTo("milk", 70);
    std::filesystem::create_directories(h.directory().Path() / "lists");
    h.directory().Write("lists/shop1.qlm", ListFileBytes(lines));
    h.Begin();
    h.Press(key::Down);
    EXPECT_EQ(h.state().Lines, lines);
    EXPECT_EQ(At(h, 1, 64, 14), "Using shop1   ");
    // Changing the list in memory makes it differ from the file that was opened, so the check
    // after the save cannot pass on the old bytes.
    h.state().Lines[2] = FitTo("eggs", 70);
    h.Press("s");
    EXPECT_EQ(At(h, 16, 25, 24), "Save as...   ?  shop1   ");
    h.Press(key::Enter);
    EXPECT_EQ(h.directory().Read("lists/shop1.qlm"), ListFileBytes(h.state().Lines));
    EXPECT_FALSE(h.directory().Exists("SHOP1.QLM"));
    h.state().Lines[3] = FitTo("ham", 70);
    EXPECT_EQ(WriteRescueFile(h.program()).path, h.directory().Path() / "lists" / "RESCUE01.QLM");
    // Passing the data path field unchanged keeps the folder; typing over it ends it.
    h.Press(SetupPassThenSave());
    // The "x" dismisses the message that follows the setup save. The list is then saved again, and
    // still no SHOP1.QLM may appear in the data path.
    h.Press({"x", "s", key::Enter});
    EXPECT_EQ(At(h, 1, 64, 14), "Using shop1   ");
    EXPECT_FALSE(h.directory().Exists("SHOP1.QLM"));
    // The rest runs only where drive B stands for the test's directory. Elsewhere the save would
    // go to a real drive.
    if (DriveRoot('B', h.directory().Path()) != h.directory().Path())
        GTEST_SKIP() << "the data path B:\\ typed below is a real drive on this system";
    std::vector<std::string> newPath{"t"};
    // Thirteen Enters pass the fields before the data path unchanged. "B" is then typed, which the
    // configuration holds as "B:\", and the Enters after it lead to the question that "y" answers.
    newPath.insert(newPath.end(), 13, key::Enter);
    newPath.insert(newPath.end(), {"B", key::Enter, key::Enter, key::Enter, key::Enter, "y"});
    h.Press(newPath);
    h.Press("x");  // after "System configuration saved"
    EXPECT_EQ(h.state().Config.DataPath, "B:\\");
    h.Press({"s", key::Enter});
    // With the folder given up, the same list name now leads to the upper-case file in the data
    // path.
    EXPECT_EQ(h.directory().Read("SHOP1.QLM"), ListFileBytes(h.state().Lines));
}

}  // namespace
}  // namespace quilm::test

// The SYSTEM SETUP screen: its drawing, what each field accepts, the pending colours, the save.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "config_text.h"
#include "console/keys.h"
#include "setup/colour_fields.h"
#include "setup/default_fields.h"
#include "shell/entry_point.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// Thirteen colours, the path, the filename and two printer options, in the order of Configuration.
// The fourteenth colour, the shadow of the main text, has no field because it follows field 1.
constexpr int kFields = 17;

// The keys of a whole visit: every field passed with Enter unless `entries` gives its keys
// (which must end the field themselves), then `ending` for the save question and after.
std::vector<std::string> Visit(const std::map<int, std::vector<std::string>>& entries,
                               const std::vector<std::string>& ending = {"n", "x"}) {
    // The keys are one flat list without marks between fields, so an entry that ends its field too
    // early or not at all shifts every later key into the wrong field. The default ending answers
    // no to the save question and then gives the key that leaves the message.
    std::vector<std::string> keys;
    for (int field = 1; field <= kFields; ++field) {
        const auto found = entries.find(field);
        if (found == entries.end()) {
            keys.push_back(key::Enter);
        } else {
            keys.insert(keys.end(), found->second.begin(), found->second.end());
        }
    }
    keys.insert(keys.end(), ending.begin(), ending.end());
    return keys;
}

// Typing starts at the first place of the field and overtypes what is there, so characters beyond
// the typed ones stay: "0" typed over "15" gives "05".
std::vector<std::string> Entry(const std::string& typed) {
    return Keys({Typed(typed), {key::Enter}});
}

// Runs one whole visit of the screen directly and gives back the configuration it left.
Configuration RunVisit(const std::vector<std::string>& keys) {
    TestProgram t;
    SetConfigurationDefaults(t.program.config());
    t.Keys(keys);
    EXPECT_EQ(SetupCommand(t.program), EntryPoint::ResetScreen);
    // A key left over means that the visit ended sooner than Visit() planned, for instance because
    // a field took more or fewer keys than expected.
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
    return t.program.config();
}

// Row 19 from column 10 to 78: a label, and from column 40 the field.
std::string FieldRow(const std::string& label, const std::string& value) {
    // The label fills 30 columns and the value 39, together the 69 columns from 10 to 78, so
    // remains of an earlier, longer field show up as a difference. Neither text may be longer than
    // its share, or the unsigned subtraction wraps round.
    return label + std::string(30 - label.size(), ' ') + value +
           std::string(39 - value.size(), ' ');
}

std::string Cells(const Headless& h, int row, int first, int last) {
    return CellsUtf8(h.screen(), row, first, last);
}

// Expects the default colours: information text 15 on 3 and the field cursor 15 on 0.
TEST(SetupScreen, FrameRulerAndPalette) {
    Headless h;
    h.Press("t");
    EXPECT_EQ(h.Row(2), "┌" + Times(31, "─") + "  SYSTEM SETUP  " + Times(31, "─") + "┐");
    for (int row = 3; row <= 21; ++row) {
        EXPECT_EQ(Cells(h, row, 1, 1), "│");
        EXPECT_EQ(Cells(h, row, 80, 80), "│");
    }
    EXPECT_EQ(h.Row(22), "└" + Times(78, "─") + "┘");
    EXPECT_EQ(Cells(h, 4, 3, 64), "Foreground ►   0  1  2  3  4  5  6  7  8  9  10 11 12 13 14 15");
    EXPECT_EQ(Cells(h, 5, 3, 16), "Background  0 ");
    for (int background = 0; background < 8; ++background) {
        EXPECT_EQ(Cells(h, 5 + background, 14, 16), " " + std::to_string(background) + " ");
        EXPECT_EQ(h.At(5 + background, 15),
                  (Cell{static_cast<std::uint8_t>('0' + background), 15, 3, false}));
        for (int foreground = 0; foreground < 16; ++foreground) {
            // Swatches are three columns wide with the star in the middle: foreground 0 has it in
            // column 18, foreground 15 in column 63. The blank on either side must carry the
            // background too, and column 65, right after the last swatch, is back in the
            // information colours.
            const int star = 18 + 3 * foreground;
            EXPECT_EQ(h.At(5 + background, star),
                      (Cell{'*', static_cast<std::uint8_t>(foreground),
                            static_cast<std::uint8_t>(background), false}));
            EXPECT_EQ(h.At(5 + background, star - 1).background, background);
            EXPECT_EQ(h.At(5 + background, star + 1).background, background);
        }
        EXPECT_EQ(h.At(5 + background, 65), (Cell{' ', 15, 3, false}));
    }
    EXPECT_EQ(Cells(h, 16, 10, 27), "System Colours ...");
    EXPECT_EQ(Cells(h, 19, 10, 42), "Main text foreground colour   15 ");
    // Everything but the swatches and the field cursor in the information colours.
    for (const auto& [row, column] :
         {std::pair{1, 1}, {3, 40}, {16, 9}, {19, 41}, {24, 1}, {25, 80}}) {
        EXPECT_EQ(h.At(row, column).foreground, 15) << row << "," << column;
        EXPECT_EQ(h.At(row, column).background, 3) << row << "," << column;
    }
    // The field's first character is drawn in the cursor colours and blinks, while the rest of the
    // field, as in column 41, keeps the information colours.
    EXPECT_EQ(h.At(19, 40), (Cell{'1', 15, 0, true}));
}

TEST(SetupScreen, EachFieldWipesTheOneBefore) {
    Headless h;
    h.Press("t");
    h.Press(key::Enter);
    EXPECT_EQ(Cells(h, 19, 10, 78), FieldRow("Main text background colour", "7"));
    // The screen is at field 2 here, so twelve more Enters lead to field 14, the first of the
    // system defaults.
    for (int i = 0; i < 12; ++i) h.Press(key::Enter);
    // The trailing blanks belong to the check: a heading has to wipe whatever a longer text left
    // in its row.
    EXPECT_EQ(Cells(h, 16, 10, 49), "System Defaults ...                     ");
    EXPECT_EQ(Cells(h, 19, 10, 78), FieldRow("Data file storage path", "A:\\"));
    h.Press(key::Enter);
    EXPECT_EQ(Cells(h, 19, 10, 78), FieldRow("Default filename", "LIST1"));
    h.Press(key::Enter);
    EXPECT_EQ(Cells(h, 16, 10, 50), "Printer Defaults ...                     ");
    EXPECT_EQ(Cells(h, 19, 10, 78), FieldRow("Double Spacing", "Y"));
    h.Press(key::Enter);
    EXPECT_EQ(Cells(h, 19, 10, 40), "Date/Time Heading             Y");
}

struct ColourCase {
    const char* name;
    int field;
    std::vector<std::string> keys;
    // A pointer to the member that the field sets, so that one test body can serve every colour.
    Colour Configuration::*value;
    double expected;
};

// A refused entry leaves the old value and goes on to the next field without asking again. Several
// results come from overtyping: "9" in a field showing "15" makes "95", which is refused, and "0"
// makes "05", taken as 5. To get a plain 0 there, Del must remove the second digit. Blanks and
// letters count as 0, and reading stops at the first character that is no part of a number, so
// "1x" gives 1.
const ColourCase kColourCases[] = {
    {"ForegroundSixteenRefused", 4, Entry("16"), &Configuration::MenuTextFg, 7},
    {"ForegroundFifteenAccepted", 4, Entry("15"), &Configuration::MenuTextFg, 15},
    {"OvertypeKeepsTheSecondDigit", 1, Entry("0"), &Configuration::MainTextFg, 5},
    {"ForegroundZeroAccepted", 1, Keys({Typed("0"), {key::Del, key::Enter}}),
     &Configuration::MainTextFg, 0},
    {"BackgroundEightRefused", 5, Entry("8"), &Configuration::TitleMenuBg, 0},
    {"BackgroundNineRefused", 5, Entry("9"), &Configuration::TitleMenuBg, 0},
    {"BackgroundSevenAccepted", 5, Entry("7"), &Configuration::TitleMenuBg, 7},
    {"BackgroundTenRefused", 2, Entry("10"), &Configuration::MainTextBg, 7},
    {"MinusOneRefused", 4, Entry("-1"), &Configuration::MenuTextFg, 7},
    {"BlanksGiveZero", 4, {key::Del, key::Del, key::Enter}, &Configuration::MenuTextFg, 0},
    {"LettersGiveZero", 4, Entry("ab"), &Configuration::MenuTextFg, 0},
    {"DigitThenLetterGivesTheDigit", 4, Entry("1x"), &Configuration::MenuTextFg, 1},
    {"LeadingBlankSkipped", 4, Entry(" 5"), &Configuration::MenuTextFg, 5},
    {"PointFiveHeldAsOneHalf", 4, Entry(".5"), &Configuration::MenuTextFg, 0.5},
    {"PointFiveInABackground", 9, Entry(".5"), &Configuration::WarningBg, 0.5},
    {"EnterKeepsTheValue", 12, {key::Enter}, &Configuration::BorderFg, 15},
    {"EscKeepsTheValue", 13, Keys({Typed("3"), {key::Esc}}), &Configuration::BorderBg, 7},
    {"NinetyFiveRefused", 8, Entry("9"), &Configuration::WarningTextFg, 15},
    {"LeadingZero", 3, Entry("04"), &Configuration::TitleTextFg, 4},
};

class ColourField : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourField, AcceptsOnlyColoursThatExist) {
    const ColourCase& c = GetParam();
    const Configuration after = RunVisit(Visit({{c.field, c.keys}}));
    EXPECT_DOUBLE_EQ((after.*c.value).Value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourField, testing::ValuesIn(kColourCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ColourField, OneHalfIsDrawnAsZero) {
    Headless h;
    h.Press("t");
    // The value is held as one half but applied as the nearest whole number, the half going to the
    // even 0. The visit runs to its end, so the cell checked is one of the main screen.
    h.Press(Visit({{2, Entry(".5")}}));
    EXPECT_EQ(h.At(3, 10).background, 0);
}

TEST(ColourField, ShadowFollowsTheNewMainText) {
    struct Case {
        std::vector<std::string> keys;
        double low;
    };
    // A bright colour has the shadow 8 below it, 12 giving 4 and 8 giving 0, while a colour under
    // 8 is its own shadow. The last case leaves 15 in the field, whose shadow is 7. Del is needed
    // after a single digit because the 5 of "15" would otherwise stay.
    for (const Case& c :
         {Case{Entry("12"), 4}, Case{Keys({Typed("8"), {key::Del, key::Enter}}), 0},
          Case{Keys({Typed("7"), {key::Del, key::Enter}}), 7}, Case{{key::Enter}, 7}}) {
        EXPECT_DOUBLE_EQ(RunVisit(Visit({{1, c.keys}})).MainTextFgLow.Value(), c.low);
    }
}

TEST(ColourField, FractionFromTheFileShowsWithoutALeadingZeroAndStays) {
    // Starting at the title screen leaves time to put the file in place before "x" leads on and
    // the program reads it; "t" then opens the setup.
    Headless h(StartAt::TitleScreen);
    h.directory().Write("QUILM.CFG", ".5" + kDefaultLine.substr(2));
    h.Press(std::vector<std::string>{"x", "t"});
    EXPECT_EQ(Cells(h, 19, 40, 41), ".5");
    h.Press(Visit({}, {"n"}));
    EXPECT_DOUBLE_EQ(h.state().Config.MainTextFg.Value(), 0.5);
}

// A colour is taken only if it still exists once applied as a whole number.
TEST(ColourField, RefusesWhatWouldBeDrawnOutsideThePalette) {
    struct Case {
        double value;
        int bound;
        bool accepted;
    };
    // The bound is 16 for foregrounds and 8 for backgrounds. Rounding decides at the upper end:
    // 15.4 is applied as 15 and taken, 15.5 would become 16 and is refused. At the lower end the
    // sign decides, for -0.1 is refused although it would round to 0.
    for (const Case& c : {Case{15, 16, true},
                          {15.4, 16, true},
                          {15.5, 16, false},
                          {16, 16, false},
                          {6.5, 8, true},
                          {7.5, 8, false},
                          {0.5, 8, true},
                          {-0.1, 8, false}}) {
        EXPECT_EQ(IsAcceptedColour(c.value, c.bound), c.accepted)
            << c.value << " below " << c.bound;
    }
}

// The four held-back colours: the screen and its field keep the old ones until the end.
TEST(PendingColours, TakeEffectOnlyWhenTheScreenEnds) {
    Headless h;
    h.Press("t");
    // Five Enters pass the colours that apply at once and stop at field 6, the cursor's
    // foreground.
    for (int field = 1; field <= 5; ++field) h.Press(key::Enter);
    h.Press(Entry("12"));
    h.Press(Entry("4"));
    EXPECT_EQ(h.state().Config.CursorFg.Value(), 15);
    // Field 8 is open now, and its cursor is still 15 on 0 although 12 and 4 have been entered.
    EXPECT_EQ(h.At(19, 40), (Cell{'1', 15, 0, true}));
    h.Press({key::Enter, key::Enter});
    // Typing 0 over "15" leaves "05"; Del takes the 5 away. An information text of 0 on 5 is then
    // pending.
    h.Press(Keys({Typed("0"), {key::Del, key::Enter}}));
    h.Press(Entry("5"));
    EXPECT_EQ(h.state().Config.InfoTextFg.Value(), 15);
    EXPECT_EQ(h.state().Config.InfoBg.Value(), 3);
    // The label of field 12 is drawn after both information colours were entered, and still comes
    // in the old 15 on 3.
    EXPECT_EQ(h.At(19, 10), (Cell{'B', 15, 3, false}));
    EXPECT_EQ(h.At(19, 41), (Cell{'5', 15, 3, false}));
    EXPECT_EQ(h.At(19, 40), (Cell{'1', 15, 0, true}));
    // Six Enters pass fields 12 to 17, "n" declines the save and "x" leaves the message. Declining
    // concerns only the file: the pending colours take effect all the same.
    h.Press({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, "n", "x"});
    const Configuration& c = h.state().Config;
    EXPECT_EQ(c.CursorFg.Value(), 12);
    EXPECT_EQ(c.CursorBg.Value(), 4);
    EXPECT_EQ(c.InfoTextFg.Value(), 0);
    EXPECT_EQ(c.InfoBg.Value(), 5);
    // Back on the main screen: the marker blinks in the new cursor colour.
    EXPECT_EQ(h.At(3, 2), (Cell{16, 12, 7, true}));
    // The next visit is drawn in the new information colours and starts at the first label.
    h.Press("t");
    // The cell's own character is put into the expected value, so only its colours and the
    // blinking are compared.
    EXPECT_EQ(h.At(2, 1), (Cell{h.At(2, 1).character, 0, 5, false}));
    EXPECT_EQ(Cells(h, 19, 10, 37), "Main text foreground colour ");
    EXPECT_EQ(h.At(19, 40), (Cell{'1', 12, 4, true}));
}

TEST(PendingColours, TitleColoursShowAtOnceInTheModeIndicator) {
    Headless h;
    h.Press("t");
    h.Press({key::Enter, key::Enter});
    h.Press(Entry("04"));
    h.Press(key::Enter);
    h.Press(Entry("1"));
    // Nothing is held back for the title colours: fields 3 and 5 have just set 4 and 1, and the
    // indicator that Ins brings up during the same visit already uses them.
    h.Press(key::Ins);
    EXPECT_EQ(Cells(h, 1, 58, 60), "Ins");
    EXPECT_EQ(h.At(1, 58), (Cell{'I', 4, 1, false}));
}

struct NormaliseCase {
    const char* name;
    std::string field;
    std::string stored;
};

// Three characters, 34 and one more make 38, the most that is kept of a field before the backslash
// is added.
const std::string k38 = "C:\\" + std::string(34, 'D') + "X";

// Blanks at the end are dropped, those in front and inside are kept. The backslash is added after
// the cut to 38, so a stored path can have 39 characters: the 40 of the longer text become 38 and
// then 39.
const NormaliseCase kNormaliseCases[] = {
    {"AllBlanksGiveTheDefault", std::string(38, ' '), "A:\\"},
    {"BackslashAppended", "C:\\DATA" + std::string(31, ' '), "C:\\DATA\\"},
    {"FinalBackslashKept", "C:\\DATA\\" + std::string(30, ' '), "C:\\DATA\\"},
    {"LeadingAndInnerBlanksKept", " C:\\MY DATA" + std::string(27, ' '), " C:\\MY DATA\\"},
    {"ThirtyEightCharactersGetABackslash", k38, k38 + "\\"},
    {"ThirtyEightEndingInBackslash", k38.substr(0, 37) + "\\", k38.substr(0, 37) + "\\"},
    {"LongerTextCutToThirtyEight", k38 + "YZ", k38 + "\\"},
    {"ShorterTextTakenWhole", "B:", "B:\\"},
};

class NormalisePathCase : public testing::TestWithParam<NormaliseCase> {};

TEST_P(NormalisePathCase, StoresAPathEndingInBackslash) {
    Text field = GetParam().field;
    // The path is changed in place; the field passed in is also the result.
    NormalisePath(field);
    EXPECT_EQ(field, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalisePathCase, testing::ValuesIn(kNormaliseCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DefaultFields, PathAndNameAsTheFieldsGiveThem) {
    const Configuration typed = RunVisit(Visit({{14, Entry("C:\\DATA")}, {15, Entry("AB")}}));
    EXPECT_EQ(typed.DataPath, "C:\\DATA\\");
    // "AB" replaces only the first two letters of "LIST1", and the name is filled up to eight
    // characters.
    EXPECT_EQ(typed.DefaultName, "ABST1   ");
    const Configuration cleared =
        RunVisit(Visit({{14, {key::Del, key::Del, key::Del, key::Enter}}, {15, {key::Esc}}}));
    EXPECT_EQ(cleared.DataPath, "A:\\");
    EXPECT_EQ(cleared.DefaultName, "LIST1   ");
    EXPECT_EQ(RunVisit(Visit({})).DefaultName, "LIST1   ");
}

struct OptionCase {
    const char* typed;
    const char* stored;
};

TEST(PrinterFields, StoreYesOrNoAsTyped) {
    // The letters y and n are stored in the case they were typed in. Anything else, even a blank,
    // becomes a capital Y.
    for (const OptionCase& c : {OptionCase{"n", "n"},
                                {"N", "N"},
                                {"y", "y"},
                                {"Y", "Y"},
                                {" ", "Y"},
                                {"5", "Y"},
                                {"x", "Y"}}) {
        const Configuration after = RunVisit(Visit({{16, Entry(c.typed)}, {17, Entry(c.typed)}}));
        EXPECT_EQ(after.DoubleSpacing, c.stored) << c.typed;
        EXPECT_EQ(after.DateTimeHeading, c.stored) << c.typed;
    }
    EXPECT_EQ(PrinterOption("Yes"), "Y");
}

TEST(PrinterFields, EntryModeIsLeftOvertype) {
    TestProgram t;
    t.Keys(Visit({}));
    SetupCommand(t.program);
    EXPECT_EQ(t.state().EntryMode, "Ovr");
}

// Runs a visit up to the save question with the given entries.
void UpToSaveQuestion(Headless& h, const std::map<int, std::vector<std::string>>& entries = {}) {
    h.Press("t");
    // With an empty ending the keys stop after field 17, so the question is left open for the
    // calling test to answer.
    std::vector<std::string> keys = Visit(entries, {});
    h.Press(keys);
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run and may fail as a consequence.
    ASSERT_EQ(Cells(h, 16, 10, 49), "Save configuration to disk ?  (Y/N)     ");
    ASSERT_EQ(Cells(h, 19, 10, 76), std::string(67, ' '));
}

TEST(SaveQuestion, YesWritesTheLineWithThePendingColours) {
    Headless h;
    UpToSaveQuestion(h, {{6, Entry("12")}, {7, Entry("4")}, {11, Entry("5")}, {13, Entry(".5")}});
    h.Press("y");
    EXPECT_EQ(Cells(h, 16, 10, 53), "System configuration saved ... (press a key)");
    EXPECT_EQ(Cells(h, 19, 10, 44), std::string(35, ' '));
    // The cursor that vt100 shows, and a screen reader follows, rests after the message.
    EXPECT_EQ(h.screen().ParkedRow(), 16);
    // The message has 44 characters from column 10 on and ends in column 53, so the cursor rests
    // in column 54. The refusal further down is four characters longer and gives 58.
    EXPECT_EQ(h.screen().ParkedColumn(), 54);
    // The file is written while the cursor and information colours are still pending, so the
    // writer has to take the entered 12, 4 and 5 and not the ones in use.
    EXPECT_EQ(h.directory().Read("QUILM.CFG"),
              "15,7,15,7,0,12,4,15,2,15,5,15,.5,7,\"A:\\\",\"LIST1   \",\"Y\",\"Y\"\r\n");
    // F1 counts as any other key here: it ends the message and the main screen with its menu comes
    // back.
    h.Press(key::F1);
    EXPECT_EQ(h.Row(23).substr(0, 7), "  New  ");
}

TEST(SaveQuestion, DefaultsGiveTheSixtyByteLine) {
    Headless h;
    UpToSaveQuestion(h);
    h.Press("Y");
    EXPECT_EQ(h.directory().Read("QUILM.CFG"), kDefaultLine);
}

TEST(SaveQuestion, NoLeavesTheFileAloneButKeepsTheChoices) {
    Headless h;
    h.directory().Write("QUILM.CFG", "old");
    UpToSaveQuestion(h, {{4, Entry("2")}});
    // Only Y, y, N, n and Esc answer.
    h.Press({"x", key::F1, key::Enter, key::Down, "1"});
    EXPECT_EQ(Cells(h, 16, 10, 49), "Save configuration to disk ?  (Y/N)     ");
    h.Press(key::Esc);
    EXPECT_EQ(Cells(h, 16, 10, 61), "System configuration NOT saved ... (press a key)    ");
    EXPECT_EQ(Cells(h, 19, 10, 76), std::string(67, ' '));
    EXPECT_EQ(h.screen().ParkedRow(), 16);
    EXPECT_EQ(h.screen().ParkedColumn(), 58);
    h.Press("n");
    EXPECT_EQ(h.directory().Read("QUILM.CFG"), "old");
    EXPECT_EQ(h.state().Config.MenuTextFg.Value(), 2);
    // The second letter of "New" in the menu row is drawn in the colour 2 chosen in field 4, on
    // the unchanged menu background 0.
    EXPECT_EQ(h.At(23, 4), (Cell{'e', 2, 0, false}));
}

TEST(SaveQuestion, FailedWriteAskedAgainUntilNo) {
    Headless h;
    h.directory().Write("QUILM.CFG", kDefaultLine);
    UpToSaveQuestion(h, {{1, Entry("14")}});
    // In the first round "y" answers the save question, in the second it answers "Try again ?"
    // from the failure before. The count of operations starts afresh at each FailOperation, so the
    // first attempt fails at once and the second at its third operation.
    for (long failing : {1L, 3L}) {
        h.files().FailOperation(failing);
        h.Press("y");
        EXPECT_EQ(Cells(h, 16, 10, 53), "Writing to configuration file QUILM.CFG ... ");
        EXPECT_EQ(Cells(h, 19, 10, 75),
                  "Disk error...     Try again ?  (Y/N)                              ");
        h.Press({"x", key::Enter});
        EXPECT_EQ(Cells(h, 19, 10, 45), "Disk error...     Try again ?  (Y/N)");
    }
    h.Press("N");
    EXPECT_EQ(Cells(h, 16, 10, 61), "System configuration NOT saved ... (press a key)    ");
    EXPECT_EQ(Cells(h, 19, 10, 76), std::string(67, ' '));
    EXPECT_EQ(h.directory().Read("QUILM.CFG"), kDefaultLine);
    h.Press("x");
    // The unsaved colour stays in force for this run even though the file on disk kept the old
    // one.
    EXPECT_EQ(h.state().Config.MainTextFg.Value(), 14);
}

TEST(SaveQuestion, RetryAfterAFailureWritesTheFile) {
    Headless h;
    h.directory().Write("QUILM.CFG", "old");
    UpToSaveQuestion(h, {{1, Entry("14")}});
    // Only this one operation fails, so the second "y" below finds the disk working again and the
    // write goes through.
    h.files().FailOperation(2);
    h.Press("y");
    EXPECT_EQ(Cells(h, 19, 10, 45), "Disk error...     Try again ?  (Y/N)");
    EXPECT_EQ(h.directory().Read("QUILM.CFG"), "old");
    h.Press("y");
    EXPECT_EQ(Cells(h, 16, 10, 53), "System configuration saved ... (press a key)");
    EXPECT_EQ(Cells(h, 19, 10, 76), std::string(67, ' '));
    // Besides the 14 that was typed, the shadow at the end of the colours has changed from 7 to 6,
    // which is 14 less 8.
    EXPECT_EQ(h.directory().Read("QUILM.CFG"),
              "14,7,15,7,0,15,0,15,2,15,3,15,7,6,\"A:\\\",\"LIST1   \",\"Y\",\"Y\"\r\n");
}

// Saved colours are those of the next start.
TEST(SaveQuestion, SavedColoursComeBackAtTheNextStart) {
    std::string saved;
    {
        Headless h(StartAt::TitleScreen);
        h.Press("x");
        UpToSaveQuestion(h, {{1, Entry("14")}, {2, Entry("1")}, {12, Entry("11")}});
        h.Press(std::vector<std::string>{"y", "x"});
        // The bytes are carried over in a string because the second program gets a directory of
        // its own. The inner block ends the first program before the next one starts.
        saved = h.directory().Read("QUILM.CFG");
    }
    Headless h(StartAt::TitleScreen);
    h.directory().Write("QUILM.CFG", saved);
    // The file must be in place before this key, which ends the title screen; the main screen is
    // then drawn in the saved colours at once, without a visit to the setup.
    h.Press("x");
    EXPECT_EQ(h.At(3, 10).foreground, 14);
    EXPECT_EQ(h.At(3, 10).background, 1);
    EXPECT_EQ(h.At(2, 1).foreground, 11);
}

}  // namespace
}  // namespace quilm::test

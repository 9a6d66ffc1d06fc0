// The configuration file: what the reader accepts and refuses, and the exact bytes written.
#include "setup/configuration_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>

#include "config_text.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// A configuration that differs from the defaults in every value.
Configuration Distinct() {
    // Backgrounds here stay at 7 or below, because the reader refuses 8 and above. That is why
    // some numbers appear twice, such as 1 for the main text and for the cursor's background.
    Configuration c;
    c.MainTextFg = 1;
    c.MainTextBg = 2;
    c.TitleTextFg = 3;
    c.MenuTextFg = 4;
    c.TitleMenuBg = 5;
    c.CursorFg = 6;
    c.CursorBg = 1;
    c.WarningTextFg = 8;
    c.WarningBg = 4;
    c.InfoTextFg = 10;
    c.InfoBg = 6;
    c.BorderFg = 12;
    c.BorderBg = 0;
    // The shadow is 9 although the main text is 1, so a reader that worked the shadow out from the
    // main text, instead of taking the stored value, would be caught.
    c.MainTextFgLow = 9;
    // The comma inside the path survives only if the reader splits at commas outside the quotes.
    c.DataPath = "C:\\LISTS,OLD\\";
    c.DefaultName = "SHOP    ";
    c.DoubleSpacing = "n";
    c.DateTimeHeading = "y";
    return c;
}

// Must be kept in step with Distinct(): fourteen colours in the order Describe lists them, then
// the four texts. It serves both as input for the reader and as the bytes expected from the
// writer.
const std::string kDistinctLine =
    "1,2,3,4,5,6,1,8,4,10,6,12,0,9,\"C:\\LISTS,OLD\\\",\"SHOP    \",\"n\",\"y\"\r\n";

struct ReadCase {
    const char* name;
    std::string bytes;
    // Empty when the read must fail.
    std::function<Configuration()> expected;
};

// Defaults() gives the name without padding, while the file holds it filled up with blanks to
// eight characters, so a configuration read from the default line differs from the plain defaults
// in this one value.
Configuration DefaultsWithName() {
    Configuration c = Defaults();
    c.DefaultName = "LIST1   ";
    return c;
}

Configuration DefaultsUnquoted() {
    Configuration c = Defaults();
    c.DefaultName = "LIST 1  ";
    return c;
}

// The fractions are kept as read, not rounded: 6.5 is accepted as a background because it is
// applied as 6, and 15.4 as a foreground because it is applied as 15.
Configuration WithHalfAndLow() {
    Configuration c = DefaultsWithName();
    c.MainTextFg = 0.5;
    c.WarningBg = 6.5;
    c.BorderFg = 15.4;
    c.MainTextFgLow = 15;
    return c;
}

// The default line without its last value, one short of the eighteen that a read needs.
const std::string kSeventeen = "15,7,15,7,0,15,0,15,2,15,3,15,7,7,\"A:\\\",\"LIST1   \",\"Y\"\r\n";

// The cuts count bytes of kDefaultLine, so they move if that line changes. Its first value takes
// bytes 0 and 1, hence substr(2) puts another in its place; substr(4) follows the second value,
// and byte 32 is the fourteenth, the shadow. Taking 6 bytes off the end removes the last "Y" with
// its comma and line end. A nullptr leaves `expected` empty, which marks a read that must fail.
const ReadCase kReadCases[] = {
    {"TheLineThatIsWritten", kDefaultLine, DefaultsWithName},
    {"EveryValueDistinct", kDistinctLine, Distinct},
    {"OneValuePerLine",
     "15\r\n7\r\n15\r\n7\r\n0\r\n15\r\n0\r\n15\r\n2\r\n15\r\n3\r\n15\r\n7\r\n7\r\n\"A:\\\"\r\n"
     "\"LIST1   \"\r\n\"Y\"\r\n\"Y\"\r\n",
     DefaultsWithName},
    {"UnquotedTextsKeepInnerAndTrailingBlanks",
     "15,7,15,7,0,15,0,15,2,15,3,15,7,7,A:\\,LIST 1  ,Y,Y\r\n", DefaultsUnquoted},
    {"BlanksBeforeFields",
     "  15, 7,15,7,0,15,0,15,2,15,3,15,7,7, \"A:\\\",  \"LIST1   \",\"Y\",\"Y\"\r\n",
     DefaultsWithName},
    {"NoFinalLineEnd", kDefaultLine.substr(0, kDefaultLine.size() - 2), DefaultsWithName},
    {"NineteenthValueAndSecondLineIgnored",
     kDistinctLine.substr(0, kDistinctLine.size() - 2) + ",99,\"more\"\r\n7,7,7\r\n", Distinct},
    {"FractionsAndAShadowThatDoesNotMatch",
     ".5,7,15,7,0,15,0,15,6.5,15,3,15.4,7,15,\"A:\\\",\"LIST1   \",\"Y\",\"Y\"\r\n",
     WithHalfAndLow},
    {"EmptyFile", "", nullptr},
    {"SeventeenValues", kSeventeen, nullptr},
    {"EndOfFileByteBeforeTheLastValue",
     kDefaultLine.substr(0, kDefaultLine.size() - 6) + "\x1a\"Y\"\r\n", nullptr},
    {"EndOfFileByteInsideTheNumbers", "15,7,15,7,0,15,\x1a" + kDefaultLine.substr(17), nullptr},
    // Colours that no screen can show make the whole file count as damaged.
    {"ForegroundSixteen", "16" + kDefaultLine.substr(2), nullptr},
    {"ForegroundThatRoundsToSixteen", "15.5" + kDefaultLine.substr(2), nullptr},
    {"NegativeForeground", "-1" + kDefaultLine.substr(2), nullptr},
    {"BackgroundFarBelowZero", "15,-9999999999999" + kDefaultLine.substr(4), nullptr},
    {"BackgroundEight", "15,8" + kDefaultLine.substr(4), nullptr},
    {"BackgroundThatRoundsToEight", "15,7.5" + kDefaultLine.substr(4), nullptr},
    {"ShadowSixteen", kDefaultLine.substr(0, 32) + "16" + kDefaultLine.substr(33), nullptr},
    {"HugeNumeral", std::string(300, '9') + kDefaultLine.substr(2), nullptr},
    {"NumberFieldThatIsNoNumeral", "15,7,15,x7" + kDefaultLine.substr(9), nullptr},
    {"TextWhereANumberBelongs", "\"A:\\\"," + kDefaultLine, nullptr},
};

class ReadConfiguration : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadConfiguration, TakesAllValuesOrNone) {
    const ReadCase& c = GetParam();
    TestProgram t;
    t.directory.Write("QUILM.CFG", c.bytes);
    // Whatever the program held before must survive a failed read untouched.
    t.program.config() = Distinct();
    // Without this change the EveryValueDistinct case would expect just what the program already
    // held, and a reader that stored nothing would pass.
    t.program.config().DataPath = "BEFORE";
    const std::string before = Describe(t.program.config());
    bool opened = false;
    if (c.expected) {
        EXPECT_TRUE(ReadConfigurationFile(t.program, [&] { opened = true; }));
        EXPECT_EQ(Describe(t.program.config()), Describe(c.expected()));
    } else {
        // Values before the damaged one may be fine by themselves, yet none of them may reach the
        // program: the text of the whole configuration must equal the one taken before the read.
        EXPECT_THROW(ReadConfigurationFile(t.program, [&] { opened = true; }), FileFailure);
        EXPECT_EQ(Describe(t.program.config()), before);
    }
    // The callback runs once the file is open, before its contents are judged, so it is expected
    // for refused files too, even for the empty one.
    EXPECT_TRUE(opened);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadConfiguration, testing::ValuesIn(kReadCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReadConfigurationFile, NoFileIsToldBeforeAnythingIsShownAndChangesNothing) {
    TestProgram t;
    t.program.config().DataPath = "BEFORE";
    bool opened = false;
    // The new directory holds no QUILM.CFG. That is an ordinary answer, false, and not a
    // FileFailure, and the callback must not run.
    EXPECT_FALSE(ReadConfigurationFile(t.program, [&] { opened = true; }));
    EXPECT_FALSE(opened);
    EXPECT_EQ(t.program.config().DataPath, "BEFORE");
}

TEST(ReadConfigurationFile, ReadErrorAfterTheOpenFails) {
    TestProgram t;
    t.directory.Write("QUILM.CFG", kDefaultLine);
    // The open is the first operation and succeeds; the second, a read, fails.
    t.files.FailOperation(2);
    EXPECT_THROW(ReadConfigurationFile(t.program), FileFailure);
    // The name without its padding shows that nothing was stored, since the line in the file would
    // have given "LIST1" with three blanks behind it.
    EXPECT_EQ(t.program.config().DefaultName, "LIST1");
}

struct WriteCase {
    const char* name;
    std::function<Configuration()> values;
    std::string bytes;
};

Configuration HalfColour() {
    Configuration c = DefaultsWithName();
    c.MainTextFg = 0.5;
    c.InfoBg = 2.25;
    return c;
}

// Quotes within a text are written as they stand, neither doubled nor dropped. The round trip
// further down does not include this configuration.
Configuration QuoteInPath() {
    Configuration c = DefaultsWithName();
    c.DataPath = "C:\\\"Q\"\\";
    return c;
}

const WriteCase kWriteCases[] = {
    {"DefaultsAfterSetup", DefaultsWithName, kDefaultLine},
    {"EveryValueDistinct", Distinct, kDistinctLine},
    {"FractionsWithoutALeadingZero", HalfColour,
     ".5,7,15,7,0,15,0,15,2,15,2.25,15,7,7,\"A:\\\",\"LIST1   \",\"Y\",\"Y\"\r\n"},
    {"QuoteInsideATextUnchanged", QuoteInPath,
     "15,7,15,7,0,15,0,15,2,15,3,15,7,7,\"C:\\\"Q\"\\\",\"LIST1   \",\"Y\",\"Y\"\r\n"},
};

class WriteConfiguration : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteConfiguration, WritesTheOneLine) {
    TestProgram t;
    // If the new line were written over the old contents without cutting the file, the tail of
    // this longer text would remain and the comparison of all bytes would fail.
    t.directory.Write(
        "QUILM.CFG", "old contents that are longer than the new line ... " + std::string(100, 'x'));
    bool opened = false;
    WriteConfigurationFile(t.program, GetParam().values(), [&] { opened = true; });
    EXPECT_TRUE(opened);
    EXPECT_EQ(t.directory.Read("QUILM.CFG"), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteConfiguration, testing::ValuesIn(kWriteCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(WriteConfigurationFile, DefaultLineIsSixtyBytes) {
    // The colours with their commas take 34 bytes, the path 6, the name 11, the first "Y" 4, the
    // last 3 and the line end 2, which makes 60.
    EXPECT_EQ(kDefaultLine.size(), 60u);
}

TEST(WriteConfigurationFile, WhatIsWrittenReadsBackTheSame) {
    for (const auto& values : {DefaultsWithName, Distinct, HalfColour}) {
        TestProgram t;
        WriteConfigurationFile(t.program, values());
        // The result need not be checked: all three configurations have the padded name, which a
        // new program's does not, so a read that took nothing would show in the comparison.
        ReadConfigurationFile(t.program);
        EXPECT_EQ(Describe(t.program.config()), Describe(values()));
    }
}

// Every operation of the write in turn fails; each time the file is the old one or the new
// one, whole, and nothing else is left in the directory.
TEST(WriteConfigurationFile, AFailureAnywhereLeavesAWholeFile) {
    const std::string old = kDistinctLine;
    bool oldKept = false;
    // The loop has no upper bound because the number of operations is not fixed here. It ends at
    // the first n that the write does not reach.
    for (long n = 1;; ++n) {
        TestProgram t;
        t.directory.Write("QUILM.CFG", old);
        t.files.FailOperation(n);
        try {
            WriteConfigurationFile(t.program, DefaultsWithName());
        } catch (const FileFailure&) {
            const std::string now = t.directory.Read("QUILM.CFG");
            EXPECT_TRUE(now == old || now == kDefaultLine) << "failing operation " << n;
            oldKept = oldKept || now == old;
            // Exactly one entry may be left, QUILM.CFG itself, so a helper file made during the
            // write has to be gone after a failure as well.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.directory.Path()),
                                    std::filesystem::directory_iterator()),
                      1)
                << "failing operation " << n;
            continue;
        }
        // At least one failure must have come before the old file was replaced; otherwise the
        // check above would have passed on new files alone.
        EXPECT_TRUE(oldKept);
        // The write needed fewer than n operations: nothing failed, so the new line is there.
        EXPECT_LT(t.files.OperationsSinceFailureSet(), n);
        EXPECT_EQ(t.directory.Read("QUILM.CFG"), kDefaultLine);
        // Reaching this with n of at least 4 means that operations 1, 2 and 3 were each made to
        // fail and each raised FileFailure.
        EXPECT_GT(n, 3) << "the write must take several operations";
        break;
    }
}

// Work without the screen reads the same file as start-up, and the defaults when it cannot.
TEST(ReadConfigurationOrDefaults, TakesTheChosenFileOrTheDefaults) {
    TestProgram t;
    std::filesystem::create_directories(t.directory.Path() / "conf");
    const std::filesystem::path userFile = t.directory.Path() / "conf" / "QUILM.CFG";
    t.directory.Write("conf/QUILM.CFG",
                      "1,2,3,4,5,6,1,8,4,10,6,12,0,13,\"X:\\\",\"N\",\"n\",\"n\"");
    EXPECT_EQ(ReadConfigurationOrDefaults(t.files, userFile).DataPath, "X:\\");
    // Now the directory has a QUILM.CFG of its own, which is chosen before the user's. As it is
    // damaged, the defaults apply; the intact user file is not tried in its place.
    t.directory.Write("QUILM.CFG", "1,2,3");
    EXPECT_EQ(Describe(ReadConfigurationOrDefaults(t.files, userFile)), Describe(Defaults()));
}

}  // namespace
}  // namespace quilm::test

// Writing record files: the exact bytes, reading them back, and output that replaces the old
// file whole or leaves it untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "console/record_file.h"
#include "console/record_numbers.h"
#include "support/fixtures.h"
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
        names.insert(entry.path().filename().string());
    return names;
}

// The expected text also serves as the label a failed case is shown by.
struct NumberCase {
    double number;
    const char* written;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << c.written;
}

class NumberWriting : public testing::TestWithParam<NumberCase> {};

// Each number goes through both directions: its exact text is checked first, then that text is
// read again and must give the same double. The second half shows that no digit needed to tell the
// value apart was dropped.
TEST_P(NumberWriting, DigitsWithoutBlanksAndReadBackTheSame) {
    EXPECT_EQ(NumberText(GetParam().number), GetParam().written);
    const NumberField back = NumberFromText(NumberText(GetParam().number));
    EXPECT_TRUE(back.isNumeral);
    EXPECT_EQ(back.value, GetParam().number == 0 ? 0 : GetParam().number);
}

// No exponent is ever expected, however large or small the number, so 1e22 is written as a 1 with
// 22 zeros. A fraction has no zero before its point: 0.5 gives ".5" and -0.5 gives "-.5". 0.1 must
// come out as ".1", not as the long decimal expansion of its nearest double, and minus zero loses
// its sign.
INSTANTIATE_TEST_SUITE_P(
    Records, NumberWriting,
    testing::Values(NumberCase{15, "15"}, NumberCase{7, "7"}, NumberCase{0, "0"},
                    NumberCase{-0.0, "0"}, NumberCase{-3, "-3"}, NumberCase{0.5, ".5"},
                    NumberCase{-0.5, "-.5"}, NumberCase{7.25, "7.25"}, NumberCase{0.1, ".1"},
                    NumberCase{2.5, "2.5"}, NumberCase{100, "100"},
                    NumberCase{1e15, "1000000000000000"},
                    NumberCase{1e22, "10000000000000000000000"}, NumberCase{1e-7, ".0000001"},
                    NumberCase{-12.125, "-12.125"}));

TEST(NumberWriting, ANumberThatIsNoNumberCannotBeWritten) {
    EXPECT_THROW(NumberText(std::numeric_limits<double>::quiet_NaN()), FileFailure);
    EXPECT_THROW(NumberText(std::numeric_limits<double>::infinity()), FileFailure);
}

// The order of the members matters: each is built from the one before it, and they are destroyed
// in reverse, so the file is gone before its directory. The file works through this same
// FileServices, which is how a test that calls FailOperation on it makes a write fail.
class RecordOutput : public testing::Test {
  protected:
    TempDirectory directory;
    FileServices files{directory.Path()};
    RecordFile file{files};
};

TEST_F(RecordOutput, WritesExactBytes) {
    file.OpenOutput("OUT.CFG");
    file.WriteNumber(15);
    file.WriteSeparator();
    file.WriteNumber(0.5);
    file.WriteSeparator();
    file.WriteNumber(-3);
    file.WriteSeparator();
    file.WriteString("A:\\");
    file.WriteSeparator();
    file.WriteString("LIST1   ");
    file.WriteSeparator();
    // Quotes, CR LF, 26 and 255 inside a text go out as they are, with nothing doubled or escaped.
    // The blanks that end "LIST1   " are kept too.
    file.WriteString("a,b \"c\" \r\n\x1a\xff");
    file.EndRecord();
    file.CloseFile();
    EXPECT_EQ(directory.Read("OUT.CFG"),
              "15,.5,-3,\"A:\\\",\"LIST1   \",\"a,b \"c\" \r\n\x1a\xff\"\r\n");
    EXPECT_EQ(NamesIn(directory.Path()), std::set<std::string>{"OUT.CFG"});
}

// Opening and closing with no write between them still counts as a finished save, so the old
// contents are replaced by nothing.
TEST_F(RecordOutput, AnOutputOfNothingIsAnEmptyFile) {
    directory.Write("OUT.CFG", "old");
    file.OpenOutput("OUT.CFG");
    file.CloseFile();
    EXPECT_TRUE(directory.Exists("OUT.CFG"));
    EXPECT_EQ(directory.Read("OUT.CFG"), "");
}

// Lines of every byte a quoted text can carry, longer than the buffers, come back unchanged.
TEST_F(RecordOutput, WhatIsWrittenReadsBack) {
    std::vector<Text> lines;
    for (int n = 0; n < 99; ++n) {
        Text line;
        for (int k = 0; k < 70; ++k) {
            const int c = (n * 70 + k) % 256;
            // A quote would end the quoted text early on reading back, so a blank stands in for
            // it, and for 26 as well. CR and LF stay in. The values run on from line to line: the
            // fourth line starts at 210, reaches 255 at k = 45 and goes on from 0.
            line += static_cast<char>(c == '"' || c == 26 ? ' ' : c);
        }
        lines.push_back(line);
    }
    file.OpenOutput("LIST1.QLM");
    for (const Text& line : lines) {
        file.WriteString(line);
        file.EndRecord();
    }
    file.WriteNumber(-7.25);
    file.WriteSeparator();
    file.WriteNumber(12);
    file.CloseFile();
    // Each record is 70 bytes, two quotes and CR LF, which makes 74. The last 8 bytes are
    // "-7.25,12", which has no CR LF because EndRecord is not called after it.
    EXPECT_EQ(directory.Read("LIST1.QLM").size(), 99u * 74 + 8);

    file.OpenInput("LIST1.QLM");
    for (const Text& line : lines) ASSERT_EQ(file.ReadStringField(), line);
    EXPECT_EQ(file.ReadNumberField().value, -7.25);
    EXPECT_EQ(file.ReadNumberField().value, 12);
    // The number 12 ended at the end of the file, so a third number has nothing left to read and
    // must fail, not come back as zero.
    EXPECT_THROW(file.ReadNumberField(), FileFailure);
}

// Writes 99 records the way a list is saved; false when a step fails.
bool WriteList(RecordFile& file, const std::string& name, const Text& line) {
    return WriteListRecords(file, name, line).empty();
}

// A failure at any one step of a whole write, from opening to the last sync, leaves the old
// file whole (or, once the rename is done, the new one whole) and no temporary file.
TEST_F(RecordOutput, AFailureAtAnyStepLeavesTheOldFileWhole) {
    const std::string old = "\"the old list\"\r\n";
    const Text line(70, 'n');
    directory.Write("LIST1.QLM", old);
    const auto names = NamesIn(directory.Path());
    std::vector<std::string> afterFailures;
    // Round n lets the save fail at its nth operation. Once n is larger than the number of
    // operations a save takes, nothing fails and the loop ends; the limit of 100 stops a save that
    // can never succeed from looping for good.
    for (long n = 1;; ++n) {
        ASSERT_LT(n, 100) << "a write never succeeded";
        files.FailOperation(n);
        // Leaving here skips the restoring of the old list below, so the last check of the test
        // sees what the successful save wrote.
        if (WriteList(file, "LIST1.QLM", line)) break;
        SCOPED_TRACE("failing operation " + std::to_string(n));
        EXPECT_EQ(NamesIn(directory.Path()), names) << "a temporary file was left behind";
        afterFailures.push_back(directory.Read("LIST1.QLM"));
        // A late failure may already have put the new list in place, so the old one is written
        // back to give every round the same start.
        directory.Write("LIST1.QLM", old);
    }
    ASSERT_GE(afterFailures.size(), 6u) << "open, write, sync, close, rename and more can fail";
    // The last failure is left out because it may come after the rename, when the new list already
    // stands under the name. Entry i belongs to failing operation i + 1, as counting starts at 1.
    for (std::size_t i = 0; i + 1 < afterFailures.size(); ++i)
        EXPECT_EQ(afterFailures[i], old) << "failing operation " << i + 1;
    EXPECT_TRUE(afterFailures.back() == old || afterFailures.back() == RepeatedListBytes(line));
    EXPECT_EQ(directory.Read("LIST1.QLM"), RepeatedListBytes(line));
}

TEST_F(RecordOutput, AbandoningLeavesTheOldFile) {
    directory.Write("LIST1.QLM", "old");
    file.OpenOutput("LIST1.QLM");
    // The text is long enough to be written out before the file is closed, so there are real bytes
    // to throw away.
    file.WriteString(Text(5000, 'x'));
    file.Abandon();
    EXPECT_EQ(directory.Read("LIST1.QLM"), "old");
    EXPECT_EQ(NamesIn(directory.Path()), std::set<std::string>{"LIST1.QLM"});
    {
        // Here nobody calls Abandon or CloseFile: going out of scope must discard the output,
        // never complete it.
        RecordFile unfinished(files);
        unfinished.OpenOutput("LIST1.QLM");
        unfinished.WriteString("new");
    }
    EXPECT_EQ(directory.Read("LIST1.QLM"), "old");
    EXPECT_EQ(NamesIn(directory.Path()), std::set<std::string>{"LIST1.QLM"});
}

TEST_F(RecordOutput, OpeningAnotherFileAbandonsTheUnfinishedOutput) {
    directory.Write("IN.TXT", "\"a\"\r\n");
    file.OpenOutput("NEW.QLM");
    file.WriteString("never closed");
    file.OpenInput("IN.TXT");
    EXPECT_EQ(NamesIn(directory.Path()), std::set<std::string>{"IN.TXT"});
    EXPECT_EQ(file.ReadStringField(), "a");
    EXPECT_THROW(file.WriteSeparator(), FileFailure) << "the output is gone";
}

TEST_F(RecordOutput, AFailedWriteRemovesItsTemporaryFileAtOnce) {
    file.OpenOutput("NEW.QLM");
    // The count starts from this call, after the open has succeeded, so the first operation to
    // fail is one that WriteString performs.
    files.FailOperation(1);
    EXPECT_THROW(file.WriteString(Text(5000, 'x')), FileFailure);
    EXPECT_TRUE(NamesIn(directory.Path()).empty()) << "before anyone abandons the file";
    // Zero switches the planned failure off. The exception expected next can then come only from
    // the output being closed already.
    files.FailOperation(0);
    EXPECT_THROW(file.WriteSeparator(), FileFailure) << "the failed output stays closed";
    EXPECT_NO_THROW(file.CloseFile());
    EXPECT_FALSE(directory.Exists("NEW.QLM"));
}

// The refused number ends the whole output, as a failed write does: the temporary file is gone
// without a call to Abandon.
TEST_F(RecordOutput, ANumberThatIsNoNumberFailsTheWrite) {
    file.OpenOutput("OUT.CFG");
    EXPECT_THROW(file.WriteNumber(std::nan("")), FileFailure);
    EXPECT_TRUE(NamesIn(directory.Path()).empty());
}

TEST_F(RecordOutput, WritingWithNoFileOpenFails) {
    EXPECT_THROW(file.WriteString("a"), FileFailure);
    EXPECT_THROW(file.WriteNumber(1), FileFailure);
    EXPECT_THROW(file.WriteSeparator(), FileFailure);
    EXPECT_THROW(file.EndRecord(), FileFailure);
    // Closing is the one call here that is allowed with nothing open, so cleaning up after a
    // failure needs no check first.
    EXPECT_NO_THROW(file.CloseFile());
}

}  // namespace
}  // namespace quilm

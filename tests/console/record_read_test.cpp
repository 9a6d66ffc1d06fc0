// Field reading from record files: separators, quotes, the 255 limit and the end of the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "console/record_file.h"
#include "console/record_numbers.h"
#include "support/printers.h"
#include "support/temp_directory.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

using test::TempDirectory;

// One read of a case and what it must give: a number, a text, or a failure.
struct Read {
    // The kind also picks the method to call, which is why a failure has two kinds: one expects
    // ReadNumberField to throw, the other ReadStringField.
    enum Kind { Number, String, NumberFails, StringFails } kind;
    Text text;
    double value = 0;
    // A malformed number does not throw; it gives a value together with this flag set to false.
    bool isNumeral = true;
};

Read N(double value) {
    return {Read::Number, "", value, true};
}
// The value is what the start of the field gives: 1 for 1x, 0 for a field that starts with a
// quote.
Read NotNumeral(double value) {
    return {Read::Number, "", value, false};
}
Read S(const Text& text) {
    return {Read::String, text, 0, true};
}
const Read kNumberFails{Read::NumberFails, "", 0, true};
const Read kStringFails{Read::StringFails, "", 0, true};

// The bytes go into the file as they stand, and the reads run in order on one open file, so each
// starts where the one before it stopped. That makes a row check what a read consumed as well as
// what it returned.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<Read> reads;
};

std::string Many(char c, int count) {
    return std::string(count, c);
}

// Four tables below run through this one suite, each under its own prefix. The plain tests further
// down use the suite name without a prefix, so the names do not clash.
class FieldReading : public testing::TestWithParam<ReadCase> {};

TEST_P(FieldReading, GivesEachField) {
    const ReadCase& c = GetParam();
    TempDirectory directory;
    directory.Write("IN.TXT", c.bytes);
    FileServices files(directory.Path());
    RecordFile file(files);
    file.OpenInput("IN.TXT");
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
        const Read& read = c.reads[i];
        // Adds the read's place in the row, counted from 1, to a failure message, since one row
        // holds several reads.
        SCOPED_TRACE("read " + std::to_string(i + 1));
        switch (read.kind) {
            case Read::Number: {
                const NumberField field = file.ReadNumberField();
                EXPECT_EQ(field.value, read.value);
                EXPECT_EQ(field.isNumeral, read.isNumeral);
                break;
            }
            case Read::String:
                EXPECT_EQ(file.ReadStringField(), read.text);
                break;
            case Read::NumberFails:
                EXPECT_THROW(file.ReadNumberField(), FileFailure);
                break;
            case Read::StringFails:
                EXPECT_THROW(file.ReadStringField(), FileFailure);
                break;
        }
    }
    // Closing must not throw, even in the rows whose last read failed.
    EXPECT_NO_THROW(file.CloseFile());
}

// The longest field a single read returns; the rows of the limit table add to it to step over the
// edge.
const std::string k255 = Many('x', 255);

// One separator is a comma, a carriage return with the line feeds after it, or a run of line
// feeds, and blanks before it belong to it. So 15, blanks, comma, 7 has no empty field in between.
// A second carriage return is not taken in: in 1\r\r2 the first ends the 1 and the second ends an
// empty field, which reads as 0 and still counts as a numeral.
INSTANTIATE_TEST_SUITE_P(
    Separators, FieldReading,
    testing::Values(ReadCase{"comma", "15,7,-3\r\n", {N(15), N(7), N(-3), kNumberFails}},
                    ReadCase{"one blank ends a number", "15 7", {N(15), N(7)}},
                    ReadCase{"a run of blanks", "15     7", {N(15), N(7)}},
                    ReadCase{
                        "blanks before a comma belong to the separator", "15   ,7", {N(15), N(7)}},
                    ReadCase{"blanks before a line end", "15  \r\n7", {N(15), N(7)}},
                    ReadCase{"13 then several 10", "1\r\n\n\n2", {N(1), N(2)}},
                    ReadCase{"13 alone", "1\r2", {N(1), N(2)}},
                    ReadCase{"a lone 10", "1\n2", {N(1), N(2)}},
                    ReadCase{"several lone 10", "a\n\n\nb", {S("a"), S("b")}},
                    ReadCase{"a second 13 starts an empty field", "1\r\r2", {N(1), N(0), N(2)}},
                    ReadCase{"an empty number is 0", ",5", {N(0), N(5)}},
                    ReadCase{"leading blanks are skipped", "   42,  \"x\"", {N(42), S("x")}},
                    ReadCase{"one value per line reads like one line",
                             "15\r\n7\r\n\"A:\\\"\r\n\"Y\"\r\n",
                             {N(15), N(7), S("A:\\"), S("Y")}}));

// A quoted text ends at the next quote, with no way to write a quote inside it: from "say "hi""
// the first read gives say and a blank, and the next begins at the h and takes both last quotes as
// plain characters. An unquoted text loses its leading blanks but keeps the trailing ones, unlike
// a number, which ends at a blank.
INSTANTIATE_TEST_SUITE_P(
    Texts, FieldReading,
    testing::Values(ReadCase{"quoted text holds commas", "\"a,b\",\"c\"\r\n", {S("a,b"), S("c")}},
                    ReadCase{"quoted text keeps its blanks", "  \"  x  \"\r\n", {S("  x  ")}},
                    ReadCase{"quoted text holds 13 and 10", "\"a\r\nb\"", {S("a\r\nb")}},
                    ReadCase{"an empty quoted text", "\"\",\"\"\r\n", {S(""), S("")}},
                    ReadCase{"unquoted keeps inner and trailing blanks",
                             "  milk and  eggs  ,bread\r\n",
                             {S("milk and  eggs  "), S("bread")}},
                    ReadCase{"unquoted ends at a comma", "a,b\r\n", {S("a"), S("b")}},
                    ReadCase{"unquoted ends at a lone 10", "a b\nc", {S("a b"), S("c")}},
                    ReadCase{"an empty unquoted text", ",x", {S(""), S("x")}},
                    ReadCase{"bytes after a closing quote start the next field",
                             "\"ab\"cd,e",
                             {S("ab"), S("cd"), S("e")}},
                    ReadCase{"an inner quote ends the text early",
                             "\"say \"hi\"\"\r\n",
                             {S("say "), S("hi\"\"")}},
                    ReadCase{"a number field takes quotes as characters",
                             "\"15\",1x,7",
                             {NotNumeral(0), NotNumeral(1), N(7)}}));

// A read stops after 255 characters and the rest becomes the next field, so nothing is lost. After
// 255 x the quoted row goes on at yz", now read as unquoted text with the closing quote in it. In
// the number row 254 zeros and the 1 make the first field, value 1, and the 2 is left as the
// second. When exactly 255 fit, the closing quote and separator are still consumed, so "next"
// follows without an empty field.
INSTANTIATE_TEST_SUITE_P(
    Limit, FieldReading,
    testing::Values(
        ReadCase{"255 quoted characters fit", "\"" + k255 + "\"\r\nnext", {S(k255), S("next")}},
        ReadCase{"the 256th quoted character begins the next field",
                 "\"" + k255 + "yz\"\r\nnext",
                 {S(k255), S("yz\""), S("next")}},
        ReadCase{"255 unquoted characters fit", k255 + ",next", {S(k255), S("next")}},
        ReadCase{"a long unquoted text is cut at 255",
                 Many('a', 300) + "\r\n",
                 {S(Many('a', 255)), S(Many('a', 45))}},
        ReadCase{"a long number is cut at 255", Many('0', 254) + "12\r\n", {N(1), N(2)}}));

// The end of the data closes an unquoted text or a number that has begun, but a quoted text still
// open there fails instead of giving its part. After a last comma there is no empty field: the
// read fails. Byte 26 counts as the end wherever it stands, and what follows it is not read. The
// literals are split after \x1a because c, d and 8 are hex digits and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    EndOfData, FieldReading,
    testing::Values(
        ReadCase{"an empty file", "", {kStringFails, kStringFails}},
        ReadCase{"an empty file has no number", "", {kNumberFails}},
        ReadCase{"only blanks", "   ", {kStringFails}},
        ReadCase{"reading past the last line end", "\"a\"\r\n", {S("a"), kStringFails}},
        ReadCase{
            "the end right after a closing quote", "\"a\",\"b\"", {S("a"), S("b"), kStringFails}},
        ReadCase{"the end after an unquoted text", "a,b", {S("a"), S("b"), kStringFails}},
        ReadCase{"the end after a number", "15", {N(15), kNumberFails}},
        ReadCase{"a comma at the very end", "a,", {S("a"), kStringFails}},
        ReadCase{"the end inside a quoted text", "\"abc", {kStringFails}},
        ReadCase{"byte 26 between records", "\"a\"\r\n\x1a\"b\"\r\n", {S("a"), kStringFails}},
        ReadCase{"byte 26 inside a field",
                 "ab\x1a"
                 "cd\r\n",
                 {S("ab"), kStringFails}},
        ReadCase{"byte 26 inside a quoted text",
                 "\"ab\x1a"
                 "cd\"",
                 {kStringFails}},
        ReadCase{"byte 26 ends a number",
                 "7\x1a"
                 "8",
                 {N(7), kNumberFails}}));

// Every byte but the quote and 26 passes through a quoted text unchanged.
TEST(FieldReading, QuotedTextsCarryEveryOtherByte) {
    // 256 bytes less two make 254, just under the limit of 255, so one read can return them all.
    Text all;
    // The counter is an int because a char type of eight bits could never reach 256.
    for (int c = 0; c < 256; ++c)
        if (c != '"' && c != 26) all += static_cast<char>(c);
    TempDirectory directory;
    directory.Write("IN.TXT", "\"" + all + "\"\r\n");
    FileServices files(directory.Path());
    RecordFile file(files);
    file.OpenInput("IN.TXT");
    EXPECT_EQ(file.ReadStringField(), all);
}

// Fields cross the boundaries of the read buffer: records of 74 bytes over 300 lines.
TEST(FieldReading, LongFilesReadThroughTheBuffer) {
    std::string bytes;
    std::vector<Text> lines;
    for (int n = 0; n < 300; ++n) {
        // 35 letters, a comma and 34 z make 70 bytes; two quotes and the line end bring the record
        // to 74, about 22,000 bytes in all. The letter changes from line to line, so a record
        // skipped or read twice shows up.
        lines.push_back(Text(35, static_cast<char>('a' + n % 26)) + "," + Text(34, 'z'));
        bytes += "\"" + lines.back() + "\"\r\n";
    }
    TempDirectory directory;
    directory.Write("IN.TXT", bytes);
    FileServices files(directory.Path());
    RecordFile file(files);
    file.OpenInput("IN.TXT");
    // ASSERT stops at the first wrong line; after one slip the reads would be out of step and the
    // later lines would fail too.
    for (const Text& line : lines) ASSERT_EQ(file.ReadStringField(), line);
    EXPECT_THROW(file.ReadStringField(), FileFailure);
}

struct NumeralCase {
    const char* text;
    double value;
    bool isNumeral;
};

// gtest prints a parameter with this operator, found because it stands in the type's own
// namespace. The quotes make the empty text visible.
std::ostream& operator<<(std::ostream& out, const NumeralCase& c) {
    return out << '"' << c.text << '"';
}

class Numerals : public testing::TestWithParam<NumeralCase> {};

// Calls NumberFromText without a file, so separators play no part. The values are compared
// exactly: 1.2 must be the same double as the literal.
TEST_P(Numerals, ValueAndWhetherWellFormed) {
    const NumberField field = NumberFromText(GetParam().text);
    EXPECT_EQ(field.value, GetParam().value);
    EXPECT_EQ(field.isNumeral, GetParam().isNumeral);
}

// The value comes from the longest start that is a number, and the flag tells whether that was the
// whole text: 1.2.3 gives 1.2 and false. Exponents, hex, inf and nan are not understood, so 1e5
// gives 1 and 0x10 gives 0. The empty text is 0 and well formed, while a lone sign or point is
// not.
INSTANTIATE_TEST_SUITE_P(
    NumberFields, Numerals,
    testing::Values(
        NumeralCase{"", 0, true}, NumeralCase{"15", 15, true}, NumeralCase{"-3", -3, true},
        NumeralCase{"+4", 4, true}, NumeralCase{".5", 0.5, true}, NumeralCase{"-.5", -0.5, true},
        NumeralCase{"7.25", 7.25, true}, NumeralCase{"7.", 7, true}, NumeralCase{"007", 7, true},
        NumeralCase{"x5", 0, false}, NumeralCase{"1x", 1, false}, NumeralCase{"--1", 0, false},
        NumeralCase{"-", 0, false}, NumeralCase{".", 0, false}, NumeralCase{"1.2.3", 1.2, false},
        NumeralCase{"1e5", 1, false}, NumeralCase{"inf", 0, false}, NumeralCase{"nan", 0, false},
        NumeralCase{"0x10", 0, false}, NumeralCase{"\"15\"", 0, false}));

// The reading of typed fields: the colour fields and the line numbers of Move and Copy.
TEST(LeadingNumber, NumberAtTheStartOfTheText) {
    struct NumberCase {
        const char* text;
        double number;
    };
    // LeadingNumber skips blanks in front, which the table above does not cover, and stops at the
    // first character that does not fit: "4 2" gives 4. It returns a number alone, so a caller
    // cannot tell "x1" or an empty text from a typed 0. Only the first entry names its type; the
    // list takes the type from it for the others.
    for (const NumberCase& c : {NumberCase{"15", 15},
                                {" 7", 7},
                                {"+5", 5},
                                {"-1", -1},
                                {".5", 0.5},
                                {"-.5", -0.5},
                                {"1.5.5", 1.5},
                                {"1.25x", 1.25},
                                {"  42abc", 42},
                                {"4 2", 4},
                                {"1x", 1},
                                {"x1", 0},
                                {".", 0},
                                {"-", 0},
                                {"  ", 0},
                                {"", 0}}) {
        // The text goes into the message because all entries share one test and one line.
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.number) << '"' << c.text << '"';
    }
}

TEST(RecordInput, AReadErrorIsAFailureAndClosesTheFile) {
    TempDirectory directory;
    directory.Write("IN.TXT", "\"a\"\r\n\"b\"\r\n");
    FileServices files(directory.Path());
    RecordFile file(files);
    file.OpenInput("IN.TXT");
    // Set after OpenInput, so that the failure falls on the read and not on the opening.
    files.FailOperation(1);
    EXPECT_THROW(file.ReadStringField(), FileFailure);
    // Takes the planned failure back, so the next throw comes from the closed file and not from a
    // second failed operation.
    files.FailOperation(0);
    EXPECT_THROW(file.ReadStringField(), FileFailure) << "the failed file stays closed";
    EXPECT_NO_THROW(file.CloseFile());
}

// Here no open was ever tried, unlike the test above, and both kinds of read must throw rather
// than give 0 or an empty text.
TEST(RecordInput, ReadingWithNoFileOpenFails) {
    TempDirectory directory;
    FileServices files(directory.Path());
    RecordFile file(files);
    EXPECT_THROW(file.ReadNumberField(), FileFailure);
    EXPECT_THROW(file.ReadStringField(), FileFailure);
}

}  // namespace
}  // namespace quilm

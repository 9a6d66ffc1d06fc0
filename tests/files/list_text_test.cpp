// Lists as UTF-8 text: what export writes, what import makes of any text, and the list file
// that import leaves (the bytes Save writes, never half a file, never a list it may not replace).
#include "files/list_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>

#include "support/fixtures.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;

using Numbered = std::map<int, Text>;  // line number to its text, the others blank

ListRecords RecordsOf(const Numbered& lines) {
    ListRecords records;
    records.fill(BlankLine());
    for (const auto& [k, text] : lines) records[k - 1] = text;
    return records;
}

// Here the index is the line number itself, and each text is fitted to 70 as a stored line is.
// Lines left out of the map keep what a new ListStore holds.
ListStore StoreOf(const Numbered& lines) {
    ListStore store;
    for (const auto& [k, text] : lines) store[k] = FitTo(text, 70);
    return store;
}

struct ExportCase {
    const char* name;
    Numbered lines;
    std::string text;
};

const ExportCase kExportCases[] = {
    {"AllBlankGivesNothing", {}, ""},
    {"OneLine", {{1, FitTo("milk", 70)}}, "milk\n"},
    {"TrailingBlanksDropped", {{1, FitTo("  two  words", 70)}}, "  two  words\n"},
    {"BlankLinesBetweenAreEmpty", {{1, "a"}, {4, "d"}}, "a\n\n\nd\n"},
    {"UpToTheLastLine", {{99, "last"}}, std::string(98, '\n') + "last\n"},
    {"CodePageGlyphsInUtf8", {{1, "caf\x82 \xC4\xC4 \xE1"}}, "café ── ß\n"},
    {"ControlBytesOfAFileMadeElsewhereAsTheirGlyphs", {{1, "a\x01\r\n\x1A"}}, "a☺♪◙→\n"},
    {"LongLineOfAFileMadeElsewhereWhole", {{1, std::string(90, 'x')}}, std::string(90, 'x') + "\n"},
};

class ListAsTextTest : public testing::TestWithParam<ExportCase> {};

TEST_P(ListAsTextTest, WritesOneLineEach) {
    EXPECT_EQ(ListAsText(RecordsOf(GetParam().lines)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Export, ListAsTextTest, testing::ValuesIn(kExportCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The three counts are separate: a character replaced by "?" is counted either as lacking a code
// page form or as a control code, and a cut is counted once for its line.
struct ImportCase {
    const char* name;
    std::string text;
    Numbered lines;  // cut or filled to 70 by the test
    int linesCut;
    int withoutCodePageForm;  // characters now "?"
    int controlCodes;
};

// Every line ends in \n, so Lines(99) is exactly 99 lines; the last line end does not begin a
// hundredth.
std::string Lines(int count) {
    std::string text;
    for (int k = 1; k <= count; ++k) text += "line " + std::to_string(k) + "\n";
    return text;
}

// The expected result of reading Lines(count), with the same wording and no line ends.
Numbered NumberedLines(int count) {
    Numbered lines;
    for (int k = 1; k <= count; ++k) lines[k] = "line " + std::to_string(k);
    return lines;
}

// Width is counted in characters, not UTF-8 bytes: 69 x's and "é" fill the 70 cells although "é"
// takes two bytes, and only the "z" after it makes linesCut 1. Blanks beyond 70 lose nothing and
// are not counted. A \r is dropped only before \n; alone it becomes "?". The NUL case passes its
// length, 4, because a string built from the bare literal would stop at the NUL.
const ImportCase kImportCases[] = {
    {"Nothing", "", {}, 0, 0, 0},
    {"OneLine", "milk\n", {{1, "milk"}}, 0, 0, 0},
    {"LastLineWithoutItsEnd", "milk\nbread", {{1, "milk"}, {2, "bread"}}, 0, 0, 0},
    {"CrLfLineEnds", "milk\r\nbread\r\n", {{1, "milk"}, {2, "bread"}}, 0, 0, 0},
    {"EmptyLinesAreBlank", "a\n\n\nd\n", {{1, "a"}, {4, "d"}}, 0, 0, 0},
    {"DoubleQuoteAsEditStoresIt", "say \"hi\"\n", {{1, "say 'hi'"}}, 0, 0, 0},
    {"CodePageLetters", "café ß ½\n", {{1, "caf\x82 \xE1 \xAB"}}, 0, 0, 0},
    {"NoBreakSpaceIsABlank", "a\u00A0b\n", {{1, "a b"}}, 0, 0, 0},
    {"NoGlyphBecomesAQuestionMark", "5 €, 😀\n", {{1, "5 ?, ?"}}, 0, 2, 0},
    {"GlyphsOnControlCodesCannotBeTyped", "a→b☺\n", {{1, "a?b?"}}, 0, 0, 2},
    {"ControlCharacters", "a\tb\x7F\x01\n", {{1, "a?b??"}}, 0, 0, 3},
    {"LoneCarriageReturn", "a\rb\n", {{1, "a?b"}}, 0, 0, 1},
    {"NulIsAControlCode", std::string("a\0b\n", 4), {{1, "a?b"}}, 0, 0, 1},
    {"ByteOrderMarkDropped", "\xEF\xBB\xBFmilk\n", {{1, "milk"}}, 0, 0, 0},
    {"CutTo70", std::string(69, 'x') + "éz\n", {{1, std::string(69, 'x') + "\x82"}}, 1, 0, 0},
    {"BlanksPast70AreNoCut", std::string(70, 'x') + "   \n", {{1, std::string(70, 'x')}}, 0, 0, 0},
    {"NinetyNineLines", Lines(99), NumberedLines(99), 0, 0, 0},
};

class ReadListTextTest : public testing::TestWithParam<ImportCase> {};

TEST_P(ReadListTextTest, MakesEachLineAsEditWould) {
    const TextAsList read = ReadListText(GetParam().text);
    EXPECT_EQ(read.problem, "");
    // All 99 lines are checked, with those missing from the case expected blank, so text that
    // lands on a wrong line fails as well. The assertion stops at the first difference to keep one
    // shift from reporting every later line.
    for (int k = 1; k <= kListLines; ++k) {
        const auto given = GetParam().lines.find(k);
        const Text expected =
            given == GetParam().lines.end() ? BlankLine() : FitTo(given->second, 70);
        ASSERT_EQ(read.lines[k], expected) << "line " << k;
    }
    EXPECT_EQ(read.linesCut, GetParam().linesCut);
    EXPECT_EQ(read.withoutCodePageForm, GetParam().withoutCodePageForm);
    EXPECT_EQ(read.controlCodes, GetParam().controlCodes);
}

INSTANTIATE_TEST_SUITE_P(Import, ReadListTextTest, testing::ValuesIn(kImportCases),
                         [](const auto& test) { return std::string(test.param.name); });

struct RefusedCase {
    const char* name;
    std::string text;
    const char* problem;
};

const RefusedCase kRefusedCases[] = {
    {"HundredLines", Lines(100), "the text has more than 99 lines, and a list holds 99"},
    {"NinetyNineLinesAndAnEmptyOne", Lines(99) + "\n",
     "the text has more than 99 lines, and a list holds 99"},
    {"Latin1Byte", "ok\ncaf\xE9\n", "line 2 is not UTF-8 text"},
    {"LoneContinuationByte", "\x80\n", "line 1 is not UTF-8 text"},
    {"OverlongForm", "\xC0\xAF\n", "line 1 is not UTF-8 text"},
    {"Surrogate", "a\n\n\xED\xA0\x80\n", "line 3 is not UTF-8 text"},
    {"CutShortAtTheEnd", "milk\n\xE2\x82", "line 2 is not UTF-8 text"},
};

class RefusedTextTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTextTest, SaysWhyAndGivesNoLines) {
    const TextAsList read = ReadListText(GetParam().text);
    EXPECT_EQ(read.problem, GetParam().problem);
    // Equality with a new ListStore shows that good lines before the bad one, such as "ok" or
    // "milk", are not handed back.
    EXPECT_EQ(read.lines, ListStore());
}

INSTANTIATE_TEST_SUITE_P(Import, RefusedTextTest, testing::ValuesIn(kRefusedCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Every character that can be typed into a line survives the way out and back.
TEST(ListText, TypedLinesComeBackFromTheirText) {
    Text typable;
    // The double quote is left out because import turns it into a single quote. Code 127 is
    // included: it has to leave as a glyph, since a raw \x7F in the text would come back as "?".
    for (int c = 32; c < 255; ++c) {
        if (c != '"') typable += static_cast<char>(c);
    }
    ListStore lines;
    // Adding 69 rounds the division up. The loop above gathers 222 characters, so k runs from 1 to
    // 4 (280 is within 291, 350 is not), and the fourth piece holds the last 12, filled up with
    // blanks.
    for (int k = 1; k * 70 <= static_cast<int>(typable.size()) + 69; ++k) {
        lines[k] = FitTo(typable.substr((k - 1) * 70, 70), 70);
    }
    lines[99] = FitTo("  last, with leading blanks", 70);
    ListRecords records;
    for (int k = 1; k <= kListLines; ++k) records[k - 1] = lines[k];
    const TextAsList back = ReadListText(ListAsText(records));
    EXPECT_EQ(back.problem, "");
    EXPECT_EQ(back.lines, lines);
}

class ListFileTextTest : public testing::Test {
  protected:
    // The search goes into subfolders, so a temporary file left anywhere below the directory shows
    // up. Sorting is needed because directory iteration has no fixed order.
    std::vector<fs::path> Entries() {
        std::vector<fs::path> names;
        for (const auto& entry : fs::recursive_directory_iterator(t.directory.Path())) {
            names.push_back(fs::relative(entry.path(), t.directory.Path()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    TestProgram t;
};

// Expected bytes come from ListFileBytes over a store that already has the single quotes, so the
// quote change and the file form are both checked. The entry list shows that no working file stays
// behind.
TEST_F(ListFileTextTest, ImportWritesTheBytesSaveWrites) {
    const ImportOutcome outcome =
        ImportList(t.files, {"A:\\", {}}, "shop", "milk\n\n\"eggs\"\n", false);
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(t.directory.Read("SHOP.QLM"), ListFileBytes(StoreOf({{1, "milk"}, {3, "'eggs'"}})));
    EXPECT_EQ(Entries(), std::vector<fs::path>{"SHOP.QLM"});
}

TEST_F(ListFileTextTest, ImportFindsTheListWhereOpenWould) {
    fs::create_directories(t.directory.Path() / "lists");
    t.directory.Write("lists/shop.qlm", ListFileBytes(ListStore()));
    // Folder and file are lower case on disk while the path and name are not. The refusal without
    // permission to replace proves that the existing file was found; the next import must then
    // write into that same file.
    EXPECT_NE(ImportList(t.files, {"A:\\LISTS\\", {}}, "Shop", "milk\n", false).problem, "")
        << "the file of another case is the same list";
    EXPECT_EQ(ImportList(t.files, {"A:\\LISTS\\", {}}, "Shop", "milk\n", true).problem, "");
    EXPECT_EQ(t.directory.Read("lists/shop.qlm"), ListFileBytes(StoreOf({{1, "milk"}})));
    EXPECT_EQ(ExportList(t.files, {"A:\\LISTS\\", {}}, "SHOP"), "milk\n");
}

TEST_F(ListFileTextTest, AnExistingListIsReplacedOnlyWhenAllowed) {
    const Text old = ListFileBytes(StoreOf({{1, "old"}}));
    t.directory.Write("SHOP.QLM", old);
    const ImportOutcome refused = ImportList(t.files, {"A:\\", {}}, "shop", "new\n", false);
    EXPECT_NE(refused.problem.find("SHOP.QLM exists already; --force replaces it"),
              std::string::npos)
        << refused.problem;
    EXPECT_EQ(t.directory.Read("SHOP.QLM"), old);
    EXPECT_EQ(ImportList(t.files, {"A:\\", {}}, "shop", "new\n", true).problem, "");
    EXPECT_EQ(t.directory.Read("SHOP.QLM"), ListFileBytes(StoreOf({{1, "new"}})));
}

TEST_F(ListFileTextTest, RefusedTextTouchesNoFile) {
    const Text old = ListFileBytes(StoreOf({{1, "old"}}));
    t.directory.Write("SHOP.QLM", old);
    // Replacing is allowed in both calls, so the refusal can only come from the text. The second
    // names a list that does not exist yet, and the entry check below shows that it was not
    // created.
    EXPECT_NE(ImportList(t.files, {"A:\\", {}}, "shop", "caf\xE9\n", true).problem, "");
    EXPECT_NE(ImportList(t.files, {"A:\\", {}}, "new", Lines(100), true).problem, "");
    EXPECT_EQ(t.directory.Read("SHOP.QLM"), old);
    EXPECT_EQ(Entries(), std::vector<fs::path>{"SHOP.QLM"});
}

// A failure at any step of the write leaves the old list whole and nothing else behind.
TEST_F(ListFileTextTest, AFailedImportAtAnyStepLeavesTheOldListWhole) {
    const Text old = ListFileBytes(StoreOf({{1, "old"}}));
    const Text imported = ListFileBytes(StoreOf({{1, "new"}}));
    t.directory.Write("SHOP.QLM", old);
    // Each round makes a later operation fail. The loop ends at the first n beyond the operations
    // an import takes, when nothing throws, so it needs no change if the number of steps does.
    for (long n = 1;; ++n) {
        t.files.FailOperation(n);
        bool failed = false;
        try {
            ImportList(t.files, {"A:\\", {}}, "shop", "new\n", true);
        } catch (const FileFailure&) {
            failed = true;
        }
        // Zero takes the planned failure away again before the file is looked at and before the
        // loop can end.
        t.files.FailOperation(0);
        if (!failed) break;
        const Text now = t.directory.Read("SHOP.QLM");
        // Once the new file is in place only the sync of the folder can still fail.
        ASSERT_TRUE(now == old || now == imported) << "operation " << n;
        ASSERT_EQ(Entries(), std::vector<fs::path>{"SHOP.QLM"}) << "operation " << n;
        ASSERT_LT(n, 100) << "the import never succeeds";
    }
    // This also catches an import that returned a problem instead of throwing: the loop would take
    // that for success, but the file would still be old.
    EXPECT_EQ(t.directory.Read("SHOP.QLM"), imported);
}

TEST_F(ListFileTextTest, ExportFailsWhereOpenFails) {
    EXPECT_THROW(ExportList(t.files, {"A:\\", {}}, "shop"), FileFailure) << "no such list";
    // The records are well formed but only 60 of the 99 are there; a short file must throw, not
    // export as a shorter list.
    t.directory.Write("SHORT.QLM", Times(60, Record(BlankLine())));
    EXPECT_THROW(ExportList(t.files, {"A:\\", {}}, "short"), FileFailure) << "a file of 60 records";
}

}  // namespace
}  // namespace quilm::test

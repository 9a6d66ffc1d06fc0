// Open and Save: the list file byte for byte, files made elsewhere, names, and every failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;

// A field cleared with Del and the name typed, then Enter.
std::vector<std::string> Name(const std::string& name) {
    // Eight Del keys clear the field whatever name it offers, as a list name has at most eight
    // characters.
    std::vector<std::string> keys(8, key::Del);
    return Keys({keys, Typed(name), {key::Enter}});
}

// Lists one folder without descending, sorted because directory order is unspecified. Comparing
// the whole result shows leftover files as well as missing ones.
std::vector<fs::path> EntriesOf(const fs::path& directory) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the real Save and Open commands on scripted keys in a temporary directory. Both helpers
// insist that the script is used up, so the keys a test passes also state how many prompts and
// messages it expects: Enter alone for a success, Enter, a key and Esc for a failure.
class ListFileTest : public ::testing::Test {
  protected:
    // NumberedRecords with the same prefix gives the file bytes of this list, so a saved file can
    // be compared directly.
    void FillList(const Text& prefix) { t.state().Lines = NumberedList(prefix); }
    std::vector<fs::path> DirectoryEntries() { return EntriesOf(t.directory.Path()); }
    EntryPoint Save(const std::vector<std::string>& keys) {
        t.Keys(keys);
        const EntryPoint next = SaveCommand(t.program);
        // A key left over means the command ended earlier than the test expected, for instance
        // without the error message that should have taken it.
        EXPECT_EQ(t.keyboard.Remaining(), 0u);
        return next;
    }
    EntryPoint Open(const std::vector<std::string>& keys) {
        t.Keys(keys);
        const EntryPoint next = OpenCommand(t.program);
        EXPECT_EQ(t.keyboard.Remaining(), 0u);
        return next;
    }
    TestProgram t;
};

TEST_F(ListFileTest, AnEmptyListIsNinetyNineQuotedBlankLines) {
    EXPECT_EQ(Save({key::Enter}), EntryPoint::RedrawList);
    const Text bytes = t.directory.Read("LIST1.QLM");
    // 99 records of 74 bytes: two quotes, 70 blanks, carriage return and line feed.
    ASSERT_EQ(bytes.size(), 7326u);
    EXPECT_EQ(bytes, ListFileBytes(ListStore()));
    // Saving does not name the list. The file went to LIST1.QLM because that is what the prompt
    // offers for a list that has no name yet.
    EXPECT_EQ(t.state().ListName, "new file");
    EXPECT_EQ(DirectoryEntries(), std::vector<fs::path>{"LIST1.QLM"});
}

TEST_F(ListFileTest, EveryByteButTheQuoteComesBack) {
    // Collects bytes 32 to 255 without the quote, which encloses a record and so cannot stand
    // inside one.
    Text all;
    for (int c = 32; c <= 255; ++c) {
        if (c != '"') all += static_cast<char>(c);
    }
    // The 223 bytes fill three lines of 70 and leave 13 for the fourth, which FitTo brings to full
    // length.
    for (int n = 1; n <= 4; ++n) t.state().Lines[n] = FitTo(all.substr((n - 1) * 70, 70), 70);
    // Text on the last line shows that the whole list made the trip, not just its beginning.
    t.state().Lines[99] = FitTo("last", 70);
    const ListStore saved = t.state().Lines;
    Save(Name("bytes"));
    // Position 0 is the opening quote of the first record, so the line's own text begins at 1.
    EXPECT_EQ(t.directory.Read("BYTES.QLM").substr(1, 70), all.substr(0, 70));
    t.state().Lines.Clear();
    EXPECT_EQ(Open(Name("bytes")), EntryPoint::RedrawAll);
    // Compared line by line so that a failure names the line.
    for (int n = 1; n <= kListLines; ++n) EXPECT_EQ(t.state().Lines[n], saved[n]) << "line " << n;
    // A name taken from the field is padded with blanks to eight characters.
    EXPECT_EQ(t.state().ListName, "bytes   ");
}

TEST_F(ListFileTest, OpenKeepsTheWindowAndOffersTheListNameNext) {
    t.directory.Write("SHOP.QLM", NumberedRecords(99));
    // A window position away from the top, so that a reset by Open would show.
    t.state().TopLine = 40;
    t.state().CursorRow = 7;
    Open(Name("Shop"));
    EXPECT_EQ(t.state().ListName, "Shop    ");
    EXPECT_EQ(t.state().TopLine, 40);
    EXPECT_EQ(t.state().CursorRow, 7);
    EXPECT_EQ(t.state().Lines[60], FitTo("line 60", 70));
    // The next Save offers the list's own name; ListName stays as it was.
    FillList("changed ");
    Save({key::Enter});
    // The name "Shop" was not typed again: Enter accepted it, and it led back to SHOP.QLM.
    EXPECT_EQ(t.directory.Read("SHOP.QLM"), NumberedRecords(99, "changed "));
    EXPECT_EQ(t.state().ListName, "Shop    ");
}

TEST_F(ListFileTest, SavingUnderAnyNameLeavesTheListUnnamed) {
    Save(Name("other"));
    EXPECT_TRUE(t.directory.Exists("OTHER.QLM"));
    EXPECT_EQ(t.state().ListName, "new file");
    // Enter accepts the offered name. Since the first Save left the list unnamed, that is LIST1
    // and not OTHER.
    Save({key::Enter});
    EXPECT_TRUE(t.directory.Exists("LIST1.QLM"));
}

// A file not written by Save, with the lines it should produce. Lines not listed are not checked,
// so a case names just those its rule affects.
struct ForeignFileCase {
    const char* name;
    Text bytes;
    std::vector<std::pair<int, Text>> lines;  // lines to check after a successful Open
};

class ForeignFileTest : public ListFileTest,
                        public ::testing::WithParamInterface<ForeignFileCase> {};

TEST_P(ForeignFileTest, IsReadByTheFieldRules) {
    // Written under the name the prompt offers for an unnamed list, so Enter alone opens it.
    t.directory.Write("LIST1.QLM", GetParam().bytes);
    EXPECT_EQ(Open({key::Enter}), EntryPoint::RedrawAll);
    EXPECT_EQ(t.state().ListName, "LIST1   ");
    for (const auto& [line, text] : GetParam().lines)
        EXPECT_EQ(t.state().Lines[line], text) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ForeignFileTest,
    ::testing::Values(ForeignFileCase{"more than 99 records",
                                      NumberedRecords(120),
                                      {{1, FitTo("line 1", 70)}, {99, FitTo("line 99", 70)}}},
                      ForeignFileCase{"unquoted records split at commas",
                                      "  plain, text  ,x\r\n" + NumberedRecords(97),
                                      {{1, "plain"},
                                       {2, "text  "},
                                       {3, "x"},
                                       {4, FitTo("line 1", 70)},
                                       {99, FitTo("line 96", 70)}}},
                      ForeignFileCase{"a quoted comma stays",
                                      Record("a,b") + NumberedRecords(98),
                                      {{1, "a,b"}, {2, FitTo("line 1", 70)}}},
                      ForeignFileCase{"lines of their own length",
                                      Record("") + Record(Text(200, 'w')) + NumberedRecords(97),
                                      {{1, ""}, {2, Text(200, 'w')}}},
                      ForeignFileCase{"control bytes stay as bytes",
                                      Record(Text("a\x01\x07\t\x0c\x1f"
                                                  "b")) +
                                          NumberedRecords(98),
                                      {{1, Text("a\x01\x07\t\x0c\x1f"
                                                "b")}}},
                      ForeignFileCase{"bytes after byte 26 are ignored",
                                      NumberedRecords(99) + "\x1a garbage",
                                      {{99, FitTo("line 99", 70)}}},
                      ForeignFileCase{"no line end after the last record",
                                      NumberedRecords(98) + "\"end\"",
                                      {{99, "end"}}}));

// File contents that yield fewer than the 99 records a list needs.
struct FailingOpenCase {
    const char* name;
    Text bytes;
};

class FailingOpenTest : public ListFileTest,
                        public ::testing::WithParamInterface<FailingOpenCase> {};

TEST_P(FailingOpenTest, LeavesEveryLineAndTheNameAsTheyWere) {
    t.directory.Write("SHOP.QLM", GetParam().bytes);
    FillList("old ");
    // With this name set the prompt offers SHOP, so Enter alone picks the broken file.
    t.state().ListName = "shop    ";
    const ListStore before = t.state().Lines;
    // The name, the key after the message, then Esc at the prompt offered again.
    EXPECT_EQ(Open({key::Enter, "x", key::Esc}), EntryPoint::RedrawList);
    for (int n = 1; n <= kListLines; ++n) EXPECT_EQ(t.state().Lines[n], before[n]) << "line " << n;
    EXPECT_EQ(t.state().ListName, "shop    ");
}

// The middle case holds 50 + 49 = 99 records, but byte 26 ends the text, so just 50 count.
INSTANTIATE_TEST_SUITE_P(Files, FailingOpenTest,
                         ::testing::Values(FailingOpenCase{"sixty records", NumberedRecords(60)},
                                           FailingOpenCase{
                                               "byte 26 after fifty records",
                                               NumberedRecords(50) + "\x1a" + NumberedRecords(49)},
                                           FailingOpenCase{"an empty file", ""}));

TEST_F(ListFileTest, OpenFailsForAMissingFileOrADirectory) {
    // The entry exists under a proper list name but is a folder, so finding the name is not enough
    // for Open to succeed.
    fs::create_directory(t.directory.Path() / "DIR.QLM");
    for (const char* name : {"missing", "dir"}) {
        EXPECT_EQ(Open(Keys({Name(name), {"x", key::Esc}})), EntryPoint::RedrawList) << name;
        EXPECT_EQ(t.state().ListName, "new file");
    }
}

TEST_F(ListFileTest, ANameInSmallLettersNamesTheFileInCapitals) {
    Save(Name("week"));
    // A single entry shows that Save made the file in capitals and nothing under the typed
    // spelling.
    EXPECT_EQ(DirectoryEntries(), std::vector<fs::path>{"WEEK.QLM"});
    Open(Name("week"));
    // The list name keeps the letters as typed; capitals are used for the file alone.
    EXPECT_EQ(t.state().ListName, "week    ");
}

TEST_F(ListFileTest, AFileInSmallLettersMadeElsewhereIsOpenedAndReplaced) {
    t.directory.Write("shop.qlm", NumberedRecords(99));
    Open(Name("SHOP"));
    EXPECT_EQ(t.state().ListName, "SHOP    ");
    EXPECT_EQ(t.state().Lines[3], FitTo("line 3", 70));
    FillList("new ");
    Save({key::Enter});
    // Still one entry: Save replaced the file it had found under small letters instead of adding
    // SHOP.QLM beside it.
    EXPECT_EQ(DirectoryEntries(), std::vector<fs::path>{"shop.qlm"});
    EXPECT_EQ(t.directory.Read("shop.qlm"), NumberedRecords(99, "new "));
}

TEST_F(ListFileTest, ASubdirectoryOfTheDataPath) {
    fs::create_directory(t.directory.Path() / "lists");
    // LISTS is found as the existing "lists", so the data path need not match the folder's case.
    t.state().Config.DataPath = "A:\\LISTS\\";
    Save({key::Enter});
    EXPECT_EQ(t.directory.Read("lists/LIST1.QLM").size(), 7326u);
    // Save does not create a missing data folder. It reports the failure and, after Esc, ends
    // without a file.
    t.state().Config.DataPath = "A:\\MISSING\\";
    EXPECT_EQ(Save({key::Enter, "x", key::Esc}), EntryPoint::RedrawList);
    EXPECT_FALSE(fs::exists(t.directory.Path() / "MISSING"));
}

TEST_F(ListFileTest, EmptyNameOrEscTouchesNoFile) {
    // The first script empties the field and presses Enter; the second types a letter and gives up
    // with Esc. Both must end the command with no error message, as there is no spare key to
    // answer one.
    for (const auto& keys : {Name(""), std::vector<std::string>{"a", key::Esc}}) {
        EXPECT_EQ(Save(keys), EntryPoint::RedrawList);
        // RedrawList, where a successful Open returns RedrawAll, shows that no list was loaded.
        EXPECT_EQ(Open(keys), EntryPoint::RedrawList);
    }
    EXPECT_TRUE(DirectoryEntries().empty());
}

// Open and Save failing at each of their file operations in turn, until one gets through.
struct EveryStepCase {
    const char* name;
    EntryPoint (*command)(Program&);
    // Runs once, before the first failure. The failing runs then follow one another on the same
    // files and state, so damage from one is still there for the next to show.
    std::function<void(TestProgram&)> arrange;
    // "" when a failed run left the list and its file as they may be; otherwise what is wrong.
    std::function<std::string(TestProgram&)> afterFailure;
    // Checked once, after the first run that meets no failure.
    std::function<void(TestProgram&)> afterSuccess;
};

// Describes the first line that differs and stops there; an empty string means the lists are
// equal.
std::string ListChanged(const ListStore& now, const ListStore& before) {
    for (int k = 1; k <= kListLines; ++k) {
        if (now[k] != before[k]) return "line " + std::to_string(k) + " became \"" + now[k] + '"';
    }
    return "";
}

const EveryStepCase kEverySteps[] = {
    {"Open", OpenCommand,
     [](TestProgram& t) {
         t.directory.Write("LIST1.QLM", NumberedRecords(99));
         t.state().Lines = NumberedList("old ");
     },
     [](TestProgram& t) {
         // Open may set the name only after the whole file has been read, so a failed run has to
         // leave the initial one.
         if (t.state().ListName != "new file") return "named " + t.state().ListName;
         return ListChanged(t.state().Lines, NumberedList("old "));
     },
     [](TestProgram& t) {
         EXPECT_EQ(t.state().Lines[5], FitTo("line 5", 70));
         EXPECT_EQ(t.state().ListName, "LIST1   ");
     }},
    {"Save", SaveCommand,
     [](TestProgram& t) {
         t.directory.Write("LIST1.QLM", NumberedRecords(99, "old "));
         // A mode that a newly created file is unlikely to get by default, so a replacement that
         // did not copy it would fail the permission check at the end.
         fs::permissions(t.directory.Path() / "LIST1.QLM", fs::perms(0640));
         t.state().Lines = NumberedList("new ");
     },
     [](TestProgram& t) -> std::string {
         // Once the new file has been renamed into place only the directory sync can fail.
         const Text now = t.directory.Read("LIST1.QLM");
         if (now != NumberedRecords(99, "old ") && now != NumberedRecords(99, "new "))
             return "the file holds neither list: " + now.substr(0, 80);
         // Save writes a new file before the rename, and a failed run must not leave that file
         // behind.
         if (EntriesOf(t.directory.Path()) != std::vector<fs::path>{"LIST1.QLM"})
             return "another file was left in the folder";
         return "";
     },
     [](TestProgram& t) {
         EXPECT_EQ(t.directory.Read("LIST1.QLM"), NumberedRecords(99, "new "));
         EXPECT_EQ(EntriesOf(t.directory.Path()), std::vector<fs::path>{"LIST1.QLM"});
     }},
};

class FailingAtEveryStep : public ::testing::TestWithParam<EveryStepCase> {};

// Fails operation 1, then 2, and so on until the command finishes. Thus each point at which it
// touches the disk is tried once, without the test knowing what the operations are.
TEST_P(FailingAtEveryStep, ChangesNothingUntilTheCommandGetsThrough) {
    const EveryStepCase& c = GetParam();
    TestProgram t;
    c.arrange(t);
    const fs::path list = t.directory.Path() / "LIST1.QLM";
    // Read before the first run, to be compared after the last.
    const fs::perms permissions = fs::status(list).permissions();
    // A command takes a few dozen file operations; a loop that gets nowhere fails instead of
    // running on.
    constexpr long kMostOperations = 1000;
    for (long n = 1;; ++n) {
        ASSERT_LE(n, kMostOperations) << "the command never got through";
        t.files.FailOperation(n);
        // A failing command uses all three keys: Enter for the name, "x" for the message, Esc at
        // the prompt offered again. A successful one uses Enter alone and leaves two.
        t.Keys({key::Enter, "x", key::Esc});
        c.command(t.program);
        t.files.FailOperation(0);
        if (t.keyboard.Remaining() == 2) break;  // it got through: Enter was the last key used
        // Any other count means the command stopped between the message and the second prompt, or
        // asked for something else.
        ASSERT_EQ(t.keyboard.Remaining(), 0u) << "operation " << n;
        ASSERT_EQ(c.afterFailure(t), "") << "operation " << n;
        t.keyboard.Clear();
    }
    c.afterSuccess(t);
    // Applies to both commands: Open must not touch the mode, and Save must carry it over to the
    // file it puts in place.
    EXPECT_EQ(fs::status(list).permissions(), permissions) << "the list file's permissions";
}

// The generator takes test names from PrintTo, so names in this table must be letters, digits or
// underscores. The tables above have blanks in their names and are numbered instead.
INSTANTIATE_TEST_SUITE_P(ListFiles, FailingAtEveryStep, ::testing::ValuesIn(kEverySteps),
                         ::testing::PrintToStringParamName());

TEST_F(ListFileTest, SaveFailsForADirectoryInPlaceOfTheFile) {
    // A folder occupies the very name Save will use. It must be refused, neither replaced nor
    // written into.
    fs::create_directory(t.directory.Path() / "LIST1.QLM");
    EXPECT_EQ(Save({key::Enter, "x", key::Esc}), EntryPoint::RedrawList);
    EXPECT_TRUE(fs::is_directory(t.directory.Path() / "LIST1.QLM"));
    EXPECT_EQ(DirectoryEntries(), std::vector<fs::path>{"LIST1.QLM"});
    // The screen shows a general disk error; the recorded failure adds the step, the full path and
    // the reason.
    EXPECT_EQ(t.state().Failures.Report(), "quilm: saving failed: open " +
                                               (t.directory.Path() / "LIST1.QLM").string() +
                                               ": not a regular file\n");
}

}  // namespace
}  // namespace quilm::test

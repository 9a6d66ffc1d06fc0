// Writing over a file that is not simply the user's own: owned by someone else, shared by a group,
// hard-linked, behind a link, in a folder the user may not write, or planted in a sticky folder.
// Checks that need an ordinary user run as nobody in a child process when the suite runs as root.
// POSIX only: owners, groups, modes, hard links and sticky folders are POSIX's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer_port.h"
#include "console/record_file.h"
#include "support/fixtures.h"
#include "support/ordinary_user.h"
#include "support/printers.h"
#include "support/temp_directory.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;

constexpr uid_t kStranger = 4242;  // a user who is neither root nor nobody

// Saves a list of 99 records through these file services; "" when it got through.
std::string SaveList(FileServices& files, const fs::path& name, const std::string& line) {
    RecordFile file(files);
    return WriteListRecords(file, name, line);
}

// Sends a printout of `text` to the printer's device file; false when the printout failed.
bool Print(FileServices& files, const fs::path& device, const std::string& text) {
    PrinterPort printer(files, device);
    printer.PrinterText(text);
    try {
        printer.EndPrintout();
        return true;
    } catch (const PrinterFailure&) {
        return false;
    }
}

std::string Read(const fs::path& path) {
    std::string bytes;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, in))
            bytes.append(buffer, got);
        std::fclose(in);
    }
    return bytes;
}

void Write(const fs::path& path, const std::string& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

// Owner, group, permission bits and link count, as a user sees them in ls -l.
struct Identity {
    uid_t owner;
    gid_t group;
    mode_t mode;
    nlink_t links;
    friend bool operator==(const Identity&, const Identity&) = default;
};

std::ostream& operator<<(std::ostream& out, const Identity& id) {
    return out << id.owner << ":" << id.group << " mode " << std::oct << id.mode << std::dec
               << " links " << id.links;
}

Identity IdentityOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {info.st_uid, info.st_gid, info.st_mode & 07777, info.st_nlink};
}

std::string Describe(const Identity& id) {
    std::ostringstream text;
    text << id;
    return text.str();
}

// The access control list beyond the permission bits, as the system stores it; "" for none.
std::string AccessListOf(const fs::path& path) {
    char value[1024];
    const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", value, sizeof value);
    return size > 0 ? std::string(value, static_cast<std::size_t>(size)) : std::string();
}

std::set<std::string> NamesIn(const fs::path& directory) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error))
        names.insert(entry.path().filename());
    return names;
}

bool IsRoot() {
    return ::geteuid() == 0;
}

// ---------------------------------------------------------------------------------------------
// Lists saved in each way: owner, group, mode and links kept, the contents whole, nothing left.

// The tree every case starts from, below one temporary directory:
//   work/   the working directory      data/   the folder of LIST1.QLM
//   spare/  the spare directory (made when the save needs it)
struct Tree {
    TempDirectory root;
    fs::path work = root.Path() / "work";
    fs::path data = root.Path() / "data";
    fs::path spare = root.Path() / "spare";
    fs::path list = data / "LIST1.QLM";
    Tree() {
        fs::create_directory(work);
        fs::create_directory(data);
        fs::permissions(root.Path(), fs::perms(0755));
        Write(list, RepeatedListBytes("old"));
    }
};

enum class Saver { ThisProcess, OrdinaryUser };

struct KeptCase {
    const char* name;
    bool needsRoot;  // to give files to other users
    Saver saver;
    std::function<void(Tree&)> arrange;  // after the tree is given to the ordinary user
    const char* linkName;                // a name in data/ that must stay a link, or ""
};

gid_t OrdinaryGroup() {
    return OrdinaryUser().gid;
}

const KeptCase kKeptCases[] = {
    {"TheUsersOwnFile", false, Saver::OrdinaryUser, [](Tree&) {}, ""},
    {"HardLinked", false, Saver::OrdinaryUser,
     [](Tree& t) { fs::create_hard_link(t.list, t.data / "OTHER.QLM"); }, ""},
    {"BehindTheUsersOwnLink", false, Saver::OrdinaryUser,
     [](Tree& t) {
         fs::create_directory(t.root.Path() / "real");
         fs::rename(t.list, t.root.Path() / "real" / "list.qlm");
         fs::create_symlink("../real/list.qlm", t.list);
         HandOver(t.root.Path(), OrdinaryUser());
     },
     "LIST1.QLM"},
    {"AUsersListSavedByRoot", true, Saver::ThisProcess,
     [](Tree& t) {
         ::chown(t.list.c_str(), OrdinaryUser().uid, OrdinaryGroup());
         fs::permissions(t.list, fs::perms(0640));
     },
     ""},
    {"AUsersHardLinkedListSavedByRoot", true, Saver::ThisProcess,
     [](Tree& t) {
         ::chown(t.list.c_str(), OrdinaryUser().uid, OrdinaryGroup());
         fs::create_hard_link(t.list, t.data / "OTHER.QLM");
     },
     ""},
    {"SharedThroughAnAccessList", false, Saver::OrdinaryUser,
     [](Tree& t) {
         const std::string command = "setfacl -m u:4242:rw,g:4242:r " + t.list.string();
         ASSERT_EQ(std::system(command.c_str()), 0) << command;
     },
     ""},
    {"SharedByAGroup", true, Saver::OrdinaryUser,
     [](Tree& t) {
         ::chown(t.data.c_str(), 0, OrdinaryGroup());
         fs::permissions(t.data, fs::perms(02775));
         ::chown(t.list.c_str(), 0, OrdinaryGroup());
         fs::permissions(t.list, fs::perms(0664));
     },
     ""},
    {"OwnedByTheUserWithAGroupNotTheirs", true, Saver::OrdinaryUser,
     [](Tree& t) {
         ::chown(t.list.c_str(), OrdinaryUser().uid, 0);
         fs::permissions(t.list, fs::perms(0604));
     },
     ""},
    {"InAFolderTheUserMayNotWrite", false, Saver::OrdinaryUser,
     [](Tree& t) { fs::permissions(t.data, fs::perms(0555)); }, ""},
    {"InALockedFolderWithALockedWorkingDirectory", false, Saver::OrdinaryUser,
     [](Tree& t) {
         fs::permissions(t.data, fs::perms(0555));
         fs::permissions(t.work, fs::perms(0555));
     },
     ""},
};

class KeptAsItWas : public testing::TestWithParam<KeptCase> {};

TEST_P(KeptAsItWas, TakesTheNewListWholeAndLeavesNothingBehind) {
    const KeptCase& c = GetParam();
    if (c.needsRoot && !IsRoot()) GTEST_SKIP() << "only root can give files to other users";
    Tree tree;
    HandOver(tree.root.Path(), OrdinaryUser());
    c.arrange(tree);
    const Identity before = IdentityOf(tree.list);
    const std::string accessList = AccessListOf(tree.list);
    const auto names = NamesIn(tree.data);
    const auto workNames = NamesIn(tree.work);
    const auto check = [&]() -> std::string {
        FileServices files(tree.work, {tree.spare});
        if (const std::string failure = SaveList(files, tree.list, "new"); !failure.empty())
            return "the save failed: " + failure;
        std::string found;
        if (Read(tree.list) != RepeatedListBytes("new"))
            found += "the list is not the new one whole; ";
        if (AccessListOf(tree.list) != accessList)
            found += "the access list was \"" + accessList + "\", now \"" +
                     AccessListOf(tree.list) + "\"; ";
        if (IdentityOf(tree.list) != before)
            found += "was " + Describe(before) + ", now " + Describe(IdentityOf(tree.list)) + "; ";
        if (*c.linkName && !fs::is_symlink(fs::symlink_status(tree.data / c.linkName)))
            found += "the link is no longer a link; ";
        if (NamesIn(tree.data) != names) found += "names were left in the list's folder; ";
        if (NamesIn(tree.work) != workNames) found += "names were left in the working directory; ";
        if (!NamesIn(tree.spare).empty()) found += "names were left in the spare directory; ";
        return found;
    };
    EXPECT_EQ(c.saver == Saver::OrdinaryUser ? AsOrdinaryUser(check) : check(), "");
    if (std::string(c.name) == "HardLinked") {
        EXPECT_EQ(Read(tree.data / "OTHER.QLM"), RepeatedListBytes("new"))
            << "the other name sees it too";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptAsItWas, testing::ValuesIn(kKeptCases),
                         testing::PrintToStringParamName());

// Root saving a user's list once kept the user from ever saving it again.
TEST(SavedByRoot, AUsersListCanStillBeSavedByTheUser) {
    if (!IsRoot()) GTEST_SKIP() << "the check is of a save by root";
    Tree tree;
    HandOver(tree.root.Path(), OrdinaryUser());
    FileServices files(tree.work, {tree.spare});
    ASSERT_EQ(SaveList(files, tree.list, "by root"), "");
    EXPECT_EQ(AsOrdinaryUser([&]() -> std::string {
                  FileServices own(tree.work, {tree.spare});
                  const std::string failure = SaveList(own, tree.list, "by the user");
                  if (!failure.empty()) return "the user's save failed: " + failure;
                  return Read(tree.list) == RepeatedListBytes("by the user")
                             ? ""
                             : "the list is not whole";
              }),
              "");
}

// The copy of a list written in place goes to the next spare folder when the first cannot even
// be looked at, and the save goes on.
TEST(WrittenInPlace, ASpareFolderThatCannotBeReachedIsPassedOver) {
    Tree tree;
    const fs::path hidden = tree.root.Path() / "hidden";
    fs::create_directory(hidden);
    fs::create_directory(tree.spare);  // as $TMPDIR is there already
    HandOver(tree.root.Path(), OrdinaryUser());
    EXPECT_EQ(AsOrdinaryUser([&]() -> std::string {
                  fs::permissions(tree.data, fs::perms(0555));
                  fs::permissions(tree.work, fs::perms(0555));
                  fs::permissions(hidden, fs::perms(0));
                  FileServices files(tree.work, {hidden / "state" / "quilm", tree.spare});
                  const std::string failure = SaveList(files, tree.list, "new");
                  fs::permissions(hidden, fs::perms(0700));
                  if (!failure.empty()) return "the save failed: " + failure;
                  if (Read(tree.list) != RepeatedListBytes("new")) return "the list is not whole";
                  return NamesIn(tree.spare).empty() ? "" : "the copy was left behind";
              }),
              "");
}

// A list written in place: every step failed in turn leaves it old or new, whole, never a copy
// beside it once the failure has been met, and the old contents kept somewhere at every moment.
TEST(WrittenInPlace, AFailureAtAnyStepLeavesTheListWhole) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "in a locked folder" : "hard-linked");
        Tree tree;
        HandOver(tree.root.Path(), OrdinaryUser());
        const std::string report = AsOrdinaryUser([&]() -> std::string {
            if (locked) {
                fs::permissions(tree.data, fs::perms(0555));
            } else {
                fs::create_hard_link(tree.list, tree.data / "OTHER.QLM");
            }
            const auto names = NamesIn(tree.data);
            FileServices files(tree.work, {tree.spare});
            long failures = 0;
            for (long n = 1; n < 100; ++n) {
                files.FailOperation(n);
                const bool saved = SaveList(files, tree.list, "new").empty();
                const std::string now = Read(tree.list);
                const std::string step = "operation " + std::to_string(n) + ": ";
                if (saved) return failures >= 10 ? "" : step + "too few steps";
                ++failures;
                if (now != RepeatedListBytes("old") && now != RepeatedListBytes("new"))
                    return step + "half written";
                if (NamesIn(tree.data) != names || !NamesIn(tree.work).empty())
                    return step + "a name was left behind";
                Write(tree.list, RepeatedListBytes("old"));
            }
            return "the save never got through";
        });
        EXPECT_EQ(report, "");
    }
}

// The old list put back over a failed write is known to be on the disk only once it is synced;
// until then the copy beside it is all that is sure to last, so it stays.
TEST(WrittenInPlace, TheCopyStaysWhenTheOldListPutBackCannotBeSynced) {
    Tree tree;
    fs::create_hard_link(tree.list, tree.data / "OTHER.QLM");
    FileServices files(tree.work, {tree.spare});
    std::map<std::string, int> seen;
    // The copy's write and sync go through; the new list's write and the sync after the old
    // list is written back fail.
    files.BeforeEachOperation([&](std::string_view operation) {
        const int count = ++seen[std::string(operation)];
        if ((operation == "write" || operation == "fsync") && count == 2)
            throw FileFailure(std::string(operation) + ": injected failure");
    });
    EXPECT_NE(SaveList(files, tree.list, "new"), "");
    EXPECT_EQ(seen["fsync"], 2) << "the old list written back was not synced";
    EXPECT_EQ(Read(tree.list), RepeatedListBytes("old"));
    EXPECT_EQ(Read(tree.data / "LIST1.QLM~"), RepeatedListBytes("old"));
}

// The copy of the old list lies while the new one is written, perhaps in a folder others can
// read: it is the list owner's alone, whoever saves. Looked at once it is on the disk.
TEST(WrittenInPlace, TheCopyIsReadableByTheListsOwnerAlone) {
    if (!IsRoot()) GTEST_SKIP() << "only root can save a list of another user";
    Tree tree;
    ::chown(tree.list.c_str(), OrdinaryUser().uid, OrdinaryGroup());
    fs::permissions(tree.list, fs::perms(0644));
    fs::create_hard_link(tree.list, tree.data / "OTHER.QLM");
    FileServices files(tree.work, {tree.spare});
    struct stat copy {};
    bool seen = false;
    files.BeforeEachOperation([&](std::string_view operation) {
        if (operation == "reserve space")
            seen = ::stat((tree.data / "LIST1.QLM~").c_str(), &copy) == 0;
    });
    EXPECT_EQ(SaveList(files, tree.list, "new"), "");
    ASSERT_TRUE(seen) << "no copy beside the list while it was written";
    EXPECT_EQ(copy.st_mode & 07777, 0600u);
    EXPECT_EQ(copy.st_uid, OrdinaryUser().uid);
    EXPECT_EQ(copy.st_gid, OrdinaryGroup());
    EXPECT_FALSE(fs::exists(tree.data / "LIST1.QLM~")) << "the copy stayed";
}

// A copy left by a save that the machine's stop cut short may be the only whole old list: the
// next copy takes the next name, and the earlier one stays as it is.
TEST(WrittenInPlace, AnEarlierCopyIsNeverReplaced) {
    Tree tree;
    fs::create_hard_link(tree.list, tree.data / "OTHER.QLM");
    Write(tree.data / "LIST1.QLM~", "an earlier copy");
    FileServices files(tree.work, {tree.spare});
    std::string copied;
    files.BeforeEachOperation([&](std::string_view operation) {
        if (operation == "reserve space") copied = Read(tree.data / "LIST1.QLM~2");
    });
    EXPECT_EQ(SaveList(files, tree.list, "new"), "");
    EXPECT_EQ(copied, RepeatedListBytes("old")) << "the copy was not LIST1.QLM~2";
    EXPECT_EQ(Read(tree.data / "LIST1.QLM~"), "an earlier copy");
    EXPECT_EQ(Read(tree.list), RepeatedListBytes("new"));
    EXPECT_EQ(NamesIn(tree.data), (std::set<std::string>{"LIST1.QLM", "LIST1.QLM~", "OTHER.QLM"}));
}

// Writing in place holds the old contents in memory for their copy, so a huge file behind the
// name is refused rather than read whole.
TEST(WrittenInPlace, AFileOfMoreThan64MegabytesIsLeftAlone) {
    Tree tree;
    fs::resize_file(tree.list, (64u << 20) + 1);  // sparse: no room taken on the disk
    fs::create_hard_link(tree.list, tree.data / "OTHER.QLM");
    FileServices files(tree.work, {tree.spare});
    EXPECT_NE(SaveList(files, tree.list, "new"), "");
    EXPECT_EQ(fs::file_size(tree.list), (64u << 20) + 1);
    EXPECT_EQ(NamesIn(tree.data), (std::set<std::string>{"LIST1.QLM", "OTHER.QLM"}));
}

// The order of the steps of a list written in place, which is what keeps it whole; a new file
// and a file replaced are pinned in save_step_order_test.cpp.
struct OrderCase {
    const char* name;
    std::function<void(Tree&)> arrange;
    std::vector<std::string> steps;
};

// Each save begins with "examine", "open": what stands at the name, then the refusal of a
// planted name or link.
const OrderCase kOrderCases[] = {
    {"AFileWrittenInPlace",
     [](Tree& t) { fs::create_hard_link(t.list, t.data / "OTHER.QLM"); },
     {"examine", "open", "open", "read", "read",  // the old contents
      "examine", "create", "chown", "write", "fsync", "close", "sync directory",  // their copy
      "reserve space", "write", "truncate", "fsync", "close"}},  // the new contents
};

class StepOrderInPlace : public testing::TestWithParam<OrderCase> {};

TEST_P(StepOrderInPlace, IsTheOneThatKeepsTheListWhole) {
    EXPECT_EQ(StepsFailedInTurn([&](long failing) {
                  Tree tree;
                  GetParam().arrange(tree);
                  FileServices files(tree.work, {tree.spare});
                  files.FailOperation(failing);
                  RecordFile file(files);
                  file.OpenOutput(tree.list);
                  file.WriteString("a short list");
                  file.EndRecord();
                  file.CloseFile();
              }),
              GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Saves, StepOrderInPlace, testing::ValuesIn(kOrderCases),
                         testing::PrintToStringParamName());

// ---------------------------------------------------------------------------------------------
// Links and files planted in sticky folders.

enum class Who { Root, Ordinary, Stranger };

uid_t UidOf(Who who) {
    switch (who) {
        case Who::Root:
            return 0;
        case Who::Ordinary:
            return OrdinaryUser().uid;
        case Who::Stranger:
            return kStranger;
    }
    return 0;
}

struct PlantedCase {
    const char* name;
    mode_t folderMode;  // of shared/, owned by root
    bool link;          // shared/LIST1.QLM and shared/LPT1.PRN are links to the saver's files,
                        // or else files of their own that anyone may write
    Who owner;          // of the link or file
    Who saver;
    bool written;
};

const PlantedCase kPlantedCases[] = {
    {"ALinkOfAnotherUserSavedByRoot", 01777, true, Who::Ordinary, Who::Root, false},
    {"ALinkOfAStrangerSavedByRoot", 01777, true, Who::Stranger, Who::Root, false},
    {"ALinkOfAStrangerSavedByAUser", 01777, true, Who::Stranger, Who::Ordinary, false},
    {"RootsOwnLink", 01777, true, Who::Root, Who::Root, true},
    {"AUsersOwnLink", 01777, true, Who::Ordinary, Who::Ordinary, true},
    {"ALinkOfTheFolderOwner", 01777, true, Who::Root, Who::Ordinary, true},
    {"ALinkOfAStrangerInAFolderNotSticky", 0777, true, Who::Stranger, Who::Root, true},
    {"AFileOfAStrangerSavedByRoot", 01777, false, Who::Stranger, Who::Root, false},
    {"AFileOfAStrangerSavedByAUser", 01777, false, Who::Stranger, Who::Ordinary, false},
    {"AFileOfAStrangerInAStickyFolderOfAGroup", 01775, false, Who::Stranger, Who::Root, true},
};

class PlantedInAStickyFolder : public testing::TestWithParam<PlantedCase> {};

TEST_P(PlantedInAStickyFolder, IsWrittenOnlyWhenItBelongsToTheSaverOrTheFolderOwner) {
    const PlantedCase& c = GetParam();
    if (!IsRoot()) GTEST_SKIP() << "only root can plant files as other users";
    TempDirectory root;
    fs::permissions(root.Path(), fs::perms(0755));
    const fs::path shared = root.Path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(c.folderMode));
    // What a planted link leads to: files of the saver's own.
    const fs::path victim = root.Path() / "victim.qlm", victimPrintout = root.Path() / "victim.prn";
    Write(victim, "the saver's own file");
    Write(victimPrintout, "the saver's own file");
    for (const fs::path& own : {victim, victimPrintout})
        ::chown(own.c_str(), UidOf(c.saver), OrdinaryGroup());
    const fs::path list = shared / "LIST1.QLM", device = shared / "LPT1.PRN";
    if (c.link) {
        fs::create_symlink(victim, list);
        fs::create_symlink(victimPrintout, device);
    } else {
        Write(list, "the planted file");
        Write(device, "the planted file");
    }
    for (const fs::path& planted : {list, device}) {
        ::lchown(planted.c_str(), UidOf(c.owner), UidOf(c.owner));
        if (!c.link) fs::permissions(planted, fs::perms(0666));
    }
    const fs::path listTarget = c.link ? victim : list,
                   printTarget = c.link ? victimPrintout : device;
    const std::string oldList = Read(listTarget), oldPrintout = Read(printTarget);

    const auto check = [&]() -> std::string {
        FileServices files(root.Path());
        const bool saved = SaveList(files, list, "new").empty();
        const bool printed = Print(files, device, "printed");
        std::string found;
        if (saved != c.written)
            found += c.written ? "the save failed; " : "the save went through; ";
        if (printed != c.written)
            found += c.written ? "the printout failed; " : "the printout went through; ";
        const std::string listNow = Read(listTarget), printoutNow = Read(printTarget);
        if (listNow != (c.written ? RepeatedListBytes("new") : oldList))
            found += "the list file is wrong; ";
        if (printoutNow != (c.written ? oldPrintout + "printed" : oldPrintout))
            found += "the printout file is wrong; ";
        if (c.link && !(fs::is_symlink(fs::symlink_status(list)) &&
                        fs::is_symlink(fs::symlink_status(device))))
            found += "a link was replaced; ";
        return found;
    };
    EXPECT_EQ(c.saver == Who::Root ? check() : AsOrdinaryUser(check), "");
}

INSTANTIATE_TEST_SUITE_P(Planted, PlantedInAStickyFolder, testing::ValuesIn(kPlantedCases),
                         testing::PrintToStringParamName());

// A link met on the way is held to the same rule as the last name, since the kernel's check
// looks at every link it follows: a folder's link in a sticky folder, and a link in a sticky
// folder that the saver's own link leads to. The saver is root; the files reached are root's.
struct OnTheWayCase {
    const char* name;
    bool folderLink;  // shared/lists is a link to root's folder mine/, or else own/LIST1.QLM
                      // and own/LPT1.PRN are root's links to the links shared/LIST1.QLM and
                      // shared/LPT1.PRN, which lead to root's files in mine/
    Who owner;        // of the links in shared/
    bool written;
};

const OnTheWayCase kOnTheWayCases[] = {
    {"AFolderLinkOfAStranger", true, Who::Stranger, false},
    {"AFolderLinkOfTheSaver", true, Who::Root, true},
    {"AStrangersLinkBehindTheSaversOwn", false, Who::Stranger, false},
    {"TheSaversLinkBehindTheirOwn", false, Who::Root, true},
};

class PlantedOnTheWay : public testing::TestWithParam<OnTheWayCase> {};

TEST_P(PlantedOnTheWay, IsFollowedOnlyWhenItBelongsToTheSaverOrTheFolderOwner) {
    const OnTheWayCase& c = GetParam();
    if (!IsRoot()) GTEST_SKIP() << "only root can plant links as other users";
    TempDirectory root;
    fs::permissions(root.Path(), fs::perms(0755));
    const fs::path shared = root.Path() / "shared", mine = root.Path() / "mine",
                   own = root.Path() / "own";
    for (const fs::path& folder : {shared, mine, own}) fs::create_directory(folder);
    fs::permissions(shared, fs::perms(01777));
    fs::permissions(mine, fs::perms(0700));
    Write(mine / "LIST1.QLM", "root's own file");
    Write(mine / "LPT1.PRN", "root's own file");
    fs::path list, device;
    if (c.folderLink) {
        fs::create_symlink(mine, shared / "lists");
        ::lchown((shared / "lists").c_str(), UidOf(c.owner), UidOf(c.owner));
        list = shared / "lists" / "LIST1.QLM";
        device = shared / "lists" / "LPT1.PRN";
    } else {
        for (const char* name : {"LIST1.QLM", "LPT1.PRN"}) {
            fs::create_symlink(mine / name, shared / name);
            ::lchown((shared / name).c_str(), UidOf(c.owner), UidOf(c.owner));
            fs::create_symlink(shared / name, own / name);
        }
        list = own / "LIST1.QLM";
        device = own / "LPT1.PRN";
    }

    FileServices files(root.Path());
    const bool saved = SaveList(files, list, "new").empty();
    const bool printed = Print(files, device, "printed");
    EXPECT_EQ(saved, c.written);
    EXPECT_EQ(printed, c.written);
    EXPECT_EQ(Read(mine / "LIST1.QLM"), c.written ? RepeatedListBytes("new") : "root's own file");
    EXPECT_EQ(Read(mine / "LPT1.PRN"), c.written ? "root's own fileprinted" : "root's own file");
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedOnTheWay, testing::ValuesIn(kOnTheWayCases),
                         testing::PrintToStringParamName());

// The rescue and the copy of an old list make new files: never through a folder's link someone
// else planted, while a link planted at the new name itself only makes the caller try another.
TEST(PlantedOnTheWay, NoNewFileIsMadeThroughAnotherUsersFolderLink) {
    if (!IsRoot()) GTEST_SKIP() << "only root can plant links as other users";
    TempDirectory root;
    fs::permissions(root.Path(), fs::perms(0755));
    const fs::path shared = root.Path() / "shared", own = root.Path() / "own";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    fs::create_directory(own);
    fs::create_symlink(own, shared / "planted");
    fs::create_symlink(own, shared / "mine");
    fs::create_symlink(own / "RESCUE01.QLM", shared / "RESCUE01.QLM");
    for (const char* link : {"planted", "RESCUE01.QLM"})
        ::lchown((shared / link).c_str(), OrdinaryUser().uid, OrdinaryGroup());

    FileServices files(root.Path());
    EXPECT_THROW(files.CreateNew(shared / "planted" / "RESCUE01.QLM"), FileFailure);
    EXPECT_FALSE(fs::exists(own / "RESCUE01.QLM"));
    EXPECT_FALSE(files.CreateNew(shared / "RESCUE01.QLM")) << "the planted name was followed";
    EXPECT_FALSE(fs::exists(own / "RESCUE01.QLM"));
    UniqueFd fd = files.CreateNew(shared / "mine" / "RESCUE02.QLM");
    EXPECT_TRUE(fd) << "root's own link was refused";
    if (fd) files.Close(std::move(fd));
    EXPECT_TRUE(fs::exists(own / "RESCUE02.QLM"));
}

// A link planted between the look at a name and the open that relies on it. The open asks for
// just what was seen there (a new file, or a file not through a link), so the late link is
// never followed. The folder is sticky but not open to all, where the kernel's own check of
// links (fs.protected_symlinks) does not apply.
struct MeanwhileCase {
    const char* name;
    const char* stood;  // what the name held when it was looked at: "", "a file" or "a linked file"
    bool printout;      // the printer's file is written, or else the list
};

const MeanwhileCase kMeanwhileCases[] = {
    {"ANewPrinterFile", "", true},
    {"APrinterFileThatWasThere", "a file", true},
    {"AListWrittenInPlace", "a linked file", false},
};

class PlantedMeanwhile : public testing::TestWithParam<MeanwhileCase> {};

TEST_P(PlantedMeanwhile, IsNotFollowed) {
    const MeanwhileCase& c = GetParam();
    if (!IsRoot()) GTEST_SKIP() << "only root can plant links as other users";
    TempDirectory root;
    fs::permissions(root.Path(), fs::perms(0755));
    const fs::path shared = root.Path() / "shared", victim = root.Path() / "victim";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01755));
    Write(victim, "root's own file");
    const fs::path name = shared / (c.printout ? "LPT1.PRN" : "LIST1.QLM");
    if (std::string(c.stood) != "") Write(name, RepeatedListBytes("old"));
    if (std::string(c.stood) == "a linked file") fs::create_hard_link(name, shared / "OTHER.QLM");

    FileServices files(root.Path());
    int opens = 0;
    files.BeforeEachOperation([&](std::string_view operation) {
        // The first "open" is the refusal of a planted name, made on what the look saw.
        if (operation != "open" || ++opens != 2) return;
        fs::remove(name);
        fs::create_symlink(victim, name);
        ::lchown(name.c_str(), kStranger, kStranger);
    });
    const bool written =
        c.printout ? Print(files, name, "printed") : SaveList(files, name, "new").empty();
    EXPECT_GE(opens, 2) << "the link was never planted";
    EXPECT_FALSE(written);
    EXPECT_EQ(Read(victim), "root's own file");
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedMeanwhile, testing::ValuesIn(kMeanwhileCases),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quilm::test

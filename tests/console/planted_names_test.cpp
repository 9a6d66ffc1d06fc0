// The planted-name rules as a table: what stands at a name, who owns it and its folder, the
// folder's mode and the user, in; whether it may be a trap, and whether a new file may take its
// place, out. POSIX only: sticky folders and owners are POSIX's; Windows plants nothing.
#include "console/planted_names.h"

#include <gtest/gtest.h>

#include "support/printers.h"

namespace quilm::test {
namespace {

using Kind = NameStatus::Kind;
using test::PrintTo;

constexpr uid_t kRoot = 0, kMe = 1000, kOther = 2000;
constexpr mode_t kTmp = 041777;          // sticky, anyone writes: /tmp
constexpr mode_t kGroupSticky = 041770;  // sticky, the group writes
constexpr mode_t kOpen = 040777;         // anyone writes, not sticky
constexpr mode_t kOwn = 040755;

struct RuleCase {
    const char* name;
    Kind kind;
    uid_t owner;
    uid_t folderOwner;
    mode_t folderMode;
    uid_t user;
    bool planted;
    bool mayBeReplaced;
    nlink_t links = 1;
    bool folderWritable = true;
};

const RuleCase kRules[] = {
    {"another user's link in /tmp", Kind::Link, kOther, kRoot, kTmp, kMe, true, false},
    {"another user's file in /tmp", Kind::RegularFile, kOther, kRoot, kTmp, kMe, true, false},
    {"another user's pipe in /tmp", Kind::Other, kOther, kRoot, kTmp, kMe, true, false},
    {"another user's link in a sticky group folder", Kind::Link, kOther, kRoot, kGroupSticky, kMe,
     true, false},
    {"another user's file in a sticky group folder", Kind::RegularFile, kOther, kRoot, kGroupSticky,
     kMe, false, false},
    {"the user's own link in /tmp", Kind::Link, kMe, kRoot, kTmp, kMe, false, true},
    {"the user's own file in /tmp", Kind::RegularFile, kMe, kRoot, kTmp, kMe, false, true},
    {"the folder owner's file in their sticky folder", Kind::RegularFile, kOther, kOther, kTmp, kMe,
     false, false},
    {"another user's file in the user's own sticky folder", Kind::RegularFile, kOther, kMe, kTmp,
     kMe, true, true},
    {"nothing there in another user's sticky folder", Kind::Missing, kRoot, kOther, kTmp, kMe,
     false, false},
    {"another user's link in a folder that is not sticky", Kind::Link, kOther, kRoot, kOpen, kMe,
     false, true},
    {"another user's file in a folder that is not sticky", Kind::RegularFile, kOther, kRoot, kOpen,
     kMe, false, true},
    {"root and another user's link in /tmp", Kind::Link, kOther, kRoot, kTmp, kRoot, true, true},
    {"root and another user's file in /tmp", Kind::RegularFile, kOther, kMe, kTmp, kRoot, true,
     true},
    {"the user's file with a second hard link", Kind::RegularFile, kMe, kMe, kOwn, kMe, false,
     false, 2},
    {"the user's file in a folder that takes no new file", Kind::RegularFile, kMe, kRoot, kOwn, kMe,
     false, false, 1, false},
};

class PlantedNameRules : public testing::TestWithParam<RuleCase> {};

NameStatus StatusOf(const RuleCase& c) {
    NameStatus name;
    name.kind = c.kind;
    name.owner = c.owner;
    name.mode = c.kind == Kind::Link ? 0120777 : 0100644;
    name.links = c.links;
    name.folderOwner = c.folderOwner;
    name.folderMode = c.folderMode;
    name.folderWritable = c.folderWritable;
    return name;
}

TEST_P(PlantedNameRules, SayWhetherTheNameMayBeATrap) {
    EXPECT_EQ(IsPlanted(StatusOf(GetParam()), GetParam().user), GetParam().planted);
}

TEST_P(PlantedNameRules, SayWhetherANewFileMayTakeItsPlace) {
    EXPECT_EQ(MayBeReplaced(StatusOf(GetParam()), GetParam().user), GetParam().mayBeReplaced);
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedNameRules, testing::ValuesIn(kRules));

}  // namespace
}  // namespace quilm::test

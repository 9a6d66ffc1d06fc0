// A list that another program makes while a new list is being written under the same name is
// kept: --import without --force, Save of a name that was free and the rescue never replace it,
// however late it comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "files/emergency_save.h"
#include "files/list_text.h"
#include "support/fixtures.h"
#include "support/headless.h"
#include "support/printers.h"
#include "support/text_checks.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;

const std::string kTheirs = "\"made by another program\"\r\n";

struct WriteCase {
    const char* name;
    const char* comesBefore;  // the operation before which the other list appears
    const char* theirName;    // the file the other program makes
    // Writes a new list, from the main screen; what the user is told, where the case says so.
    std::function<void(Headless&)> write;
    std::map<std::string, std::string> expected;  // the whole directory afterwards
};

std::map<std::string, std::string> FilesIn(Headless& h) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(h.directory().Path())) {
        const std::string name = entry.path().filename().string();
        files[name] = h.directory().Read(name);
    }
    return files;
}

void Import(Headless& h, bool force) {
    EXPECT_THROW(ImportList(h.files(), {"A:\\", {}}, "shop", "milk\n", force), FileFailure);
}

void Save(Headless& h) {
    h.Press(std::vector<std::string>(8, key::Del));
    h.Type("shop");
    h.Press(key::Enter);
    EXPECT_TRUE(Contains(h.Row(11), "Disk error...  (press a key)"));
    h.Press({"x", key::Esc});
}

const WriteCase kWrites[] = {
    {"ImportWhileItWrites",
     "rename",
     "SHOP.QLM",
     [](Headless& h) { Import(h, false); },
     {{"SHOP.QLM", kTheirs}}},
    // Between the import's own look for the list and the output's.
    {"ImportRightAfterItLooked",
     "examine",
     "SHOP.QLM",
     [](Headless& h) { Import(h, false); },
     {{"SHOP.QLM", kTheirs}}},
    // --force replaces a list that was there, not one that came after the name was found free.
    {"ForcedImportOfANewName",
     "rename",
     "SHOP.QLM",
     [](Headless& h) { Import(h, true); },
     {{"SHOP.QLM", kTheirs}}},
    {"SaveOfANewName",
     "rename",
     "SHOP.QLM",
     [](Headless& h) {
         h.Press("s");
         Save(h);
     },
     {{"SHOP.QLM", kTheirs}}},
    {"Rescue",
     "create",
     "RESCUE01.QLM",
     [](Headless& h) {
         const RescueOutcome rescue = WriteRescueFile(h.program());
         EXPECT_EQ(rescue.path.filename(), "RESCUE02.QLM");
     },
     {{"RESCUE01.QLM", kTheirs}, {"RESCUE02.QLM", RepeatedListBytes(FitTo("milk", 70))}}},
};

class AppearingFile : public testing::TestWithParam<WriteCase> {};

TEST_P(AppearingFile, IsKeptAndNothingElseIsLeft) {
    const WriteCase& c = GetParam();
    Headless h;
    h.Begin();
    for (int k = 1; k <= 99; ++k) h.state().Lines[k] = FitTo("milk", 70);
    bool appeared = false;
    h.files().BeforeEachOperation([&](std::string_view operation) {
        if (appeared || operation != c.comesBefore) return;
        appeared = true;
        h.directory().Write(c.theirName, kTheirs);
    });
    c.write(h);
    h.files().BeforeEachOperation(nullptr);
    EXPECT_TRUE(appeared) << "no " << c.comesBefore;
    EXPECT_EQ(FilesIn(h), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Writes, AppearingFile, testing::ValuesIn(kWrites),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quilm::test

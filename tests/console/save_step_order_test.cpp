// The order of a save's steps, which is what keeps a list whole: a new file, and a file replaced
// by a new one renamed over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/record_file.h"
#include "support/fixtures.h"
#include "support/printers.h"
#include "support/temp_directory.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

namespace fs = std::filesystem;

// The working directory work/, the spare directory spare/ (made when the save needs it), and
// the list's folder data/ holding an old list.
struct Tree {
    TempDirectory root;
    fs::path work = root.Path() / "work";
    fs::path spare = root.Path() / "spare";
    fs::path list = root.Path() / "data" / "LIST1.QLM";
    Tree() {
        fs::create_directory(work);
        fs::create_directory(root.Path() / "data");
        root.Write("data/LIST1.QLM", RepeatedListBytes("old"));
    }
};

struct OrderCase {
    const char* name;
    std::function<void(Tree&)> arrange;
    std::vector<std::string> steps;
};

// Each save begins with "examine", "open": what stands at the name, then the refusal of a
// planted name or link.
const OrderCase kOrderCases[] = {
    {"ANewFile",
     [](Tree& t) { fs::remove(t.list); },
     {"examine", "open", "create", "write", "fsync", "close", "rename", "sync directory"}},
    {"AFileReplaced",
     [](Tree&) {},
     {"examine", "open", "create", "chown", "chmod", "copy attributes", "write", "fsync", "close",
      "rename", "sync directory"}},
};

class StepOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(StepOrder, IsTheOneThatKeepsTheListWhole) {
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

INSTANTIATE_TEST_SUITE_P(Saves, StepOrder, testing::ValuesIn(kOrderCases),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quilm::test

// Where the user's own configuration file lies on POSIX: the XDG base directory rules, with
// paths that are absolute there alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "setup/configuration_file.h"
#include "support/printers.h"

namespace quilm::test {
namespace {

using test::PrintTo;  // a table case shows its name

// The user's own file follows the XDG base directory rules.
struct UserFileCase {
    const char* name;
    const char* configHome;  // $XDG_CONFIG_HOME
    const char* home;
    const char* expected;
};

const UserFileCase kUserFileCases[] = {
    {"ConfigHomeSet", "/x/conf", "/home/u", "/x/conf/quilm/QUILM.CFG"},
    {"ConfigHomeEmpty", "", "/home/u", "/home/u/.config/quilm/QUILM.CFG"},
    {"ConfigHomeRelativeIsIgnored", "conf", "/home/u", "/home/u/.config/quilm/QUILM.CFG"},
    {"ConfigHomeWithoutAHome", "/x/conf", "", "/x/conf/quilm/QUILM.CFG"},
    {"NeitherKnown", "", "", ""},
};

class UserConfigurationFileTest : public testing::TestWithParam<UserFileCase> {};

TEST_P(UserConfigurationFileTest, FollowsTheBaseDirectoryRules) {
    EXPECT_EQ(UserConfigurationFile(GetParam().configHome, GetParam().home),
              std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Places, UserConfigurationFileTest, testing::ValuesIn(kUserFileCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quilm::test

// Starting quilm in a directory with and without a configuration file: the title screen's
// message, then the main screen in the colours the file holds or in the built-in ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "e2e/quilm_terminal.h"
#include "support/printers.h"

namespace quilm::e2e {
namespace {

using test::PrintTo;  // a table case shows its name

struct MainColours {
    int listFg, listBg, titleFg, menuFg, titleMenuBg, cursorFg, borderFg, borderBg;
};

struct StartCase {
    const char* name;
    std::optional<std::string> configuration;  // QUILM.CFG, if there is one
    std::string message;                       // the title screen's last message
    MainColours colours;
};

const MainColours kDefaults{15, 7, 15, 7, 0, 15, 15, 7};
const std::string kNotFound = "     Configuration file not found ... using system defaults";

const StartCase kStartCases[] = {
    {"NoFile", std::nullopt, kNotFound, kDefaults},
    {"FileColours",
     "14,1,11,10,4,12,0,15,2,15,3,13,5,6,\"\",\"LIST1   \",\"N\",\"N\"\r\n",
     "                Using configuration file setup            ",
     {14, 1, 11, 10, 4, 12, 13, 5}},
    // Seventeen values: nothing of what was read stays in use.
    {"ShortFile", "14,1,11,10,4,12,0,15,2,15,3,13,5,6,\"\",\"LIST1   \",\"N\"", kNotFound,
     kDefaults},
};

class StartUp : public testing::TestWithParam<StartCase> {};

TEST_P(StartUp, TitleTellsWhatWasReadAndTheMainScreenUsesIt) {
    const StartCase& c = GetParam();
    QuilmTerminal terminal;
    if (c.configuration) terminal.directory().Write("QUILM.CFG", *c.configuration);
    terminal.StartQuilm();
    CapturedScreen title = terminal.WaitForText(kPressAKey);
    EXPECT_EQ(title.Cells(15, 10, 9 + static_cast<int>(c.message.size())), c.message);
    EXPECT_EQ(title.Cells(10, 34, 45), " Version 1.0");
    EXPECT_TRUE(ShowsColours(title, 10, 35, 15, 0));
    EXPECT_TRUE(ShowsColours(title, 3, 9, 12, 0)) << "the banner is light red on black";
    EXPECT_NE(title.Cells(3, 9, 72), std::string(64, ' ')) << "no banner:\n" << title.Dump();

    terminal.Press("Down");  // any key leaves the title, an arrow too
    const CapturedScreen main = terminal.WaitForMarkerOnRow(3);
    const MainColours& m = c.colours;
    EXPECT_TRUE(ShowsColours(main, 3, 8, m.listFg, m.listBg)) << "list text";
    EXPECT_TRUE(ShowsColours(main, 1, 35, m.titleFg, m.titleMenuBg)) << "status line";
    EXPECT_TRUE(ShowsColours(main, 23, 4, m.menuFg, m.titleMenuBg)) << "menu text";
    EXPECT_TRUE(ShowsColours(main, 23, 3, m.titleFg, m.titleMenuBg)) << "hot letter";
    EXPECT_TRUE(ShowsColours(main, 2, 1, m.borderFg, m.borderBg)) << "frame";
    EXPECT_TRUE(ShowsColours(main, 3, 2, m.cursorFg, m.listBg)) << "marker";
    EXPECT_TRUE(main.At(3, 2).blink) << "the marker blinks";
    EXPECT_FALSE(main.At(4, 8).blink);
    EXPECT_EQ(main.Cells(1, 64, 77), "Using new file");
    EXPECT_EQ(main.Cells(1, 23, 25), " 1 ") << "the status line shows line 1";
}

INSTANTIATE_TEST_SUITE_P(Configurations, StartUp, testing::ValuesIn(kStartCases), CaseName());

// Without a QUILM.CFG in the working directory the user's own file is read: under
// $XDG_CONFIG_HOME, or under ~/.config when that is not set.
struct UserFileCase {
    const char* name;
    const char* variable;   // the setting that leads to the folder "conf"
    const char* directory;  // where quilm/QUILM.CFG lies below the working directory
};

const UserFileCase kUserFileCases[] = {
    {"ConfigHome", "XDG_CONFIG_HOME=", "conf"},
    {"Home", "HOME=", ".config"},
};

class UserConfiguration : public testing::TestWithParam<UserFileCase> {};

TEST_P(UserConfiguration, IsReadWhenTheWorkingDirectoryHasNone) {
    const UserFileCase& c = GetParam();
    QuilmTerminal terminal;
    const std::string folder = std::string(c.directory) + "/quilm";
    std::filesystem::create_directories(terminal.directory().Path() / folder);
    terminal.directory().Write(
        folder + "/QUILM.CFG",
        "14,1,11,10,4,12,0,15,2,15,3,13,5,6,\"\",\"LIST1   \",\"N\",\"N\"\r\n");
    const std::string base = std::string(c.variable) == "HOME="
                                 ? terminal.directory().Path().string()
                                 : (terminal.directory().Path() / c.directory).string();
    terminal.SetEnvironment({"LANG=C.UTF-8", "XDG_CONFIG_HOME=", c.variable + base});
    terminal.StartQuilm();
    const CapturedScreen title = terminal.WaitForText(kPressAKey);
    EXPECT_EQ(title.Cells(15, 10, 67),
              "                Using configuration file setup            ");
    terminal.Press("Enter");
    const CapturedScreen main = terminal.WaitForMarkerOnRow(3);
    EXPECT_TRUE(ShowsColours(main, 3, 8, 14, 1)) << "list text in the file's colours";
}

INSTANTIATE_TEST_SUITE_P(Places, UserConfiguration, testing::ValuesIn(kUserFileCases), CaseName());

}  // namespace
}  // namespace quilm::e2e

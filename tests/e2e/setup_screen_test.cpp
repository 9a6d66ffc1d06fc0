// The SYSTEM SETUP screen as a user meets it: the palette in its true colours, new colours
// typed field by field, the configuration saved, and the next start reading it back.
#include <gtest/gtest.h>

#include "e2e/quilm_terminal.h"

namespace quilm::e2e {
namespace {

struct FieldAnswer {
    const char* label;
    const char* typed;  // "" leaves the field with Enter as it is
};

// In the order the screen asks for them. Labels are compared exactly, so spelling and the blank
// after the first one count.
const FieldAnswer kAnswers[] = {
    {"Main text foreground colour ", "14"},
    {"Main text background colour", "1"},
    {"Title text colour", ""},
    {"Menu text colour", ""},
    {"Title/menu background colour", "4"},
    {"Cursor foreground colour", "12"},
    {"Cursor background colour", ""},
    {"Warning box text colour", ""},
    {"Warning box color", ""},
    {"Information box text colour", ""},
    {"Information box colour", "5"},
    {"Border colour", ""},
    {"Border background colour", ""},
    {"Data file storage path", ""},
    {"Default filename", ""},
    {"Double Spacing", "n"},
    {"Date/Time Heading", ""},
};

struct Swatch {
    int foreground;
    int background;
};

// Follows from kAnswers: 14 on 1 and the 4 behind the status line were typed, while its text keeps
// 15. The marker takes the cursor's 12 but stands on the list's background 1, not on the cursor
// background, which is saved as 0.
void ExpectMainScreenInNewColours(const CapturedScreen& s) {
    EXPECT_TRUE(ShowsColours(s, 3, 8, 14, 1)) << "list text";
    EXPECT_TRUE(ShowsColours(s, 1, 35, 15, 4)) << "status line";
    EXPECT_TRUE(ShowsColours(s, 3, 2, 12, 1)) << "marker";
    EXPECT_TRUE(s.At(3, 2).blink);
}

TEST(SetupScreen, ColoursChosenSavedAndReadAtTheNextStart) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.Press("t");
    const CapturedScreen setup = t.WaitForText("System Colours ...");
    EXPECT_EQ(setup.Cells(2, 33, 48), "  SYSTEM SETUP  ");
    EXPECT_TRUE(ShowsColours(setup, 16, 10, 15, 3)) << "the screen's text";
    // Samples of the palette: one row for each background from row 5, one star every three columns
    // from column 18. Swatch 9 on 2 is thus at row 7, column 45.
    for (const Swatch& w :
         {Swatch{0, 7}, Swatch{4, 1}, Swatch{9, 2}, Swatch{14, 0}, Swatch{15, 7}}) {
        const int row = 5 + w.background;
        const int star = 18 + 3 * w.foreground;
        EXPECT_EQ(setup.At(row, star).glyph, "*");
        EXPECT_TRUE(ShowsColours(setup, row, star, w.foreground, w.background))
            << "swatch " << w.foreground << " on " << w.background;
    }

    for (const FieldAnswer& answer : kAnswers) {
        // Keys go out only once the label stands at row 19 from column 10, so an answer cannot
        // land in the field before. A label of 27 characters is compared with columns 10 to 36.
        const CapturedScreen field = t.WaitUntil(
            [&](const CapturedScreen& s) {
                return s.Cells(19, 10, 9 + static_cast<int>(std::string(answer.label).size())) ==
                       answer.label;
            },
            std::string("the field ") + answer.label);
        EXPECT_TRUE(field.At(19, 40).blink) << "the field's cursor in " << answer.label;
        EXPECT_TRUE(ShowsColours(field, 16, 10, 15, 3)) << "pending colours are not shown yet";
        if (*answer.typed) t.Type(answer.typed);
        t.Press("Enter");
    }
    t.WaitForText("Save configuration to disk ?  (Y/N)");
    t.Press("y");
    t.WaitForText("System configuration saved ... (press a key)");
    // Read only after the message, when the file is written. The typed values stand at places 1,
    // 2, 5, 6, 11 and 17, the "n" in lower case as typed; the 6 before the path belongs to no
    // field asked above.
    EXPECT_EQ(t.directory().Read("QUILM.CFG"),
              "14,1,15,7,4,12,0,15,2,15,5,15,7,6,\"A:\\\",\"LIST1   \",\"n\",\"Y\"\r\n");
    t.Press("Enter");
    ExpectMainScreenInNewColours(t.WaitForMarkerOnRow(3));

    t.Press("q");
    t.WaitForText("QUIT?  (Y/N)");
    t.Press("y");
    ASSERT_EQ(t.WaitForExit(), 0);
    // The second run has only the saved file to take the new colours from.
    t.Restart();
    t.WaitForText("Using configuration file setup");
    t.Press("Enter");
    ExpectMainScreenInNewColours(t.WaitForMarkerOnRow(3));
    t.Press("e");
    const CapturedScreen edit =
        t.WaitUntil([](const CapturedScreen& s) { return s.At(20, 6).blink; }, "the edit field");
    // Background 5 was typed for the information box; its text colour was left at 15.
    EXPECT_TRUE(ShowsColours(edit, 20, 7, 15, 5)) << "the information colour chosen";
}

}  // namespace
}  // namespace quilm::e2e

// Which rows a terminal must have to show a screen: those down to the last one with a character
// it shows as more than a blank.
#include "terminal/size_message.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>

#include "support/printers.h"
#include "terminal/glyph_choice.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

std::array<TerminalGlyph, 256> Glyphs(bool unicode) {
    std::array<TerminalGlyph, 256> glyphs{};
    for (int code = 0; code < 256; ++code)
        glyphs[code] = ChooseGlyph(static_cast<std::uint8_t>(code), unicode);
    return glyphs;
}

// Short of column 80: a character written there on row 24 or 25 scrolls the screen.
void Put(Screen& screen, int row, int column, const Text& text, int foreground = 7,
         int background = 0) {
    screen.SetColour(foreground, background);
    screen.Locate(row, column);
    screen.PrintGlyphs(text);
}

struct RowsCase {
    const char* name;
    bool unicode;
    std::function<void(Screen&)> draw;
    int rows;
};

const RowsCase kRowsCases[] = {
    {"BlankScreen", true, [](Screen&) {}, 0},
    {"MenuBarOnRow23", true, [](Screen& s) { Put(s, 23, 3, "New  Open"); }, 23},
    {"ColouredBlanksBelowStayUnseen", true,
     [](Screen& s) {
         Put(s, 23, 1, "x");
         Put(s, 24, 1, Text(79, ' '), 15, 3);
         Put(s, 25, 1, Text(79, ' '), 15, 3);
     },
     23},
    {"TextOnRow25", true, [](Screen& s) { Put(s, 25, 1, "x"); }, 25},
    {"FarEndOfRow24", true, [](Screen& s) { Put(s, 24, 79, "x"); }, 24},
    {"ABoxCornerFromTheLineDrawingSet", false, [](Screen& s) { Put(s, 24, 1, "\xC0"); }, 24},
    {"ACodeShownAsABlank", false, [](Screen& s) { Put(s, 25, 1, Text(1, '\0') + "\xFF"); }, 0},
};

class NeededRows : public testing::TestWithParam<RowsCase> {};

TEST_P(NeededRows, AreThoseDownToTheLastCharacterShown) {
    const RowsCase& c = GetParam();
    Screen screen;
    c.draw(screen);
    EXPECT_EQ(RowsHoldingText(screen, Glyphs(c.unicode)), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Screens, NeededRows, testing::ValuesIn(kRowsCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quilm

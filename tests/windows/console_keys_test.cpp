// The console's key events become the key texts a Linux terminal gives, with the PC's own forms
// where the console reports more, and wine's odd events (Esc without its character, Home with
// no scan code) read as the keys they are.
#include "windows/console_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quilm {
namespace {

// One key event as the console reports it, with the texts it must turn into.
struct KeyCase {
    const char* what;
    BOOL down;
    WORD virtualKey;
    WORD scanCode;
    wchar_t character;
    DWORD controls;
    // Empty when the event types nothing. A key without a character gives two bytes, NUL and a
    // code.
    std::vector<std::string> expected;
};

// GoogleTest prints a failing case through this, so the report shows its description.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.what;
}

// Fields not set here stay zero. The repeat count is how many presses one record stands for.
KEY_EVENT_RECORD EventOf(const KeyCase& c, WORD repeat = 1) {
    KEY_EVENT_RECORD event{};
    event.bKeyDown = c.down;
    event.wRepeatCount = repeat;
    event.wVirtualKeyCode = c.virtualKey;
    event.wVirtualScanCode = c.scanCode;
    event.uChar.UnicodeChar = c.character;
    event.dwControlKeyState = c.controls;
    return event;
}

using Keys = std::vector<std::string>;
// Built by count because a literal "\0" would end at once and give an empty string. It must stand
// before the table, whose entries use it while they are initialised.
const std::string kNul(1, '\0');

// For many keys the second byte is the scan code: Up is 0x48, which is 'H'. F11, F12 and Alt+1
// have codes of their own: 0x57 gives 0x85, 0x58 gives 0x86 and 0x02 gives 0x78. With scan code 0,
// Home must be known by its virtual key. AltGr arrives as left Ctrl with right Alt and must not be
// taken for an Alt key. A character composed with Alt and the keypad comes with the release of
// Alt, the one release here that types. ☺ is byte 1 in code page 437, the same as Ctrl+A, so it
// types nothing.
const KeyCase kKeyCases[] = {
    {"a letter", TRUE, 'A', 0x1E, L'a', 0, {"a"}},
    {"a letter let go", FALSE, 'A', 0x1E, L'a', 0, {}},
    {"Shift alone", TRUE, VK_SHIFT, 0x2A, 0, SHIFT_PRESSED, {}},
    {"Enter", TRUE, VK_RETURN, 0x1C, L'\r', 0, {"\r"}},
    {"Esc as Windows gives it", TRUE, VK_ESCAPE, 0x01, 0x1B, 0, {"\x1b"}},
    {"Esc as wine gives it", TRUE, VK_ESCAPE, 0x01, 0, 0, {"\x1b"}},
    {"Backspace", TRUE, VK_BACK, 0x0E, L'\b', 0, {"\b"}},
    {"Ctrl+Backspace", TRUE, VK_BACK, 0x0E, 0x7F, LEFT_CTRL_PRESSED, {"\b"}},
    {"Tab", TRUE, VK_TAB, 0x0F, L'\t', 0, {"\t"}},
    {"Ctrl+C", TRUE, 'C', 0x2E, 0x03, LEFT_CTRL_PRESSED, {"\x03"}},
    {"Up", TRUE, VK_UP, 0x48, 0, ENHANCED_KEY, {kNul + "H"}},
    {"Down on the keypad", TRUE, VK_DOWN, 0x50, 0, 0, {kNul + "P"}},
    {"Home with no scan code (tmux under wine)", TRUE, VK_HOME, 0, 0, 0, {kNul + "G"}},
    {"End with no scan code", TRUE, VK_END, 0, 0, 0, {kNul + "O"}},
    {"PgDn", TRUE, VK_NEXT, 0x51, 0, ENHANCED_KEY, {kNul + "Q"}},
    {"Ins", TRUE, VK_INSERT, 0x52, 0, ENHANCED_KEY, {kNul + "R"}},
    {"Del", TRUE, VK_DELETE, 0x53, 0, ENHANCED_KEY, {kNul + "S"}},
    {"F1", TRUE, VK_F1, 0x3B, 0, 0, {kNul + ";"}},
    {"F10", TRUE, VK_F10, 0x44, 0, 0, {kNul + "D"}},
    {"F11", TRUE, VK_F11, 0x57, 0, 0, {kNul + "\x85"}},
    {"F12", TRUE, VK_F12, 0x58, 0, 0, {kNul + "\x86"}},
    {"a key the program has no name for", TRUE, VK_F13, 0x64, 0, 0, {kNul + "\xFF"}},
    {"Alt+A as on the PC", TRUE, 'A', 0x1E, L'a', LEFT_ALT_PRESSED, {kNul + "\x1E"}},
    {"Alt+1 as on the PC", TRUE, '1', 0x02, L'1', RIGHT_ALT_PRESSED, {kNul + "\x78"}},
    {"AltGr types its character",
     TRUE,
     'Q',
     0x10,
     L'@',
     LEFT_CTRL_PRESSED | RIGHT_ALT_PRESSED,
     {"@"}},
    {"a letter of code page 437", TRUE, 0, 0, L'\u00E9', 0, {"\x82"}},
    {"a box glyph", TRUE, 0, 0, L'\u2500', 0, {"\xC4"}},
    {"a character without a code page 437 form", TRUE, 0, 0, L'\u20AC', 0, {}},
    {"the glyph of a control code", TRUE, 0, 0, L'\u263A', 0, {}},
    {"a character typed with Alt and the keypad", FALSE, VK_MENU, 0x38, L'\u00FC', 0, {"\x81"}},
};

class ConsoleKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(ConsoleKeyTest, GivesTheKeyTextsOfLinux) {
    // A new translator for each case, so that nothing kept from an earlier event can affect it.
    ConsoleKeyTranslator translator;
    EXPECT_EQ(translator.KeyTexts(EventOf(GetParam())), GetParam().expected);
}

// The descriptions hold spaces and signs that GoogleTest refuses in names, so cases are numbered
// from 0: Case0 is "a letter".
INSTANTIATE_TEST_SUITE_P(Events, ConsoleKeyTest, testing::ValuesIn(kKeyCases),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(ConsoleKeys, AHeldKeyGivesOneTextForEachRepeat) {
    ConsoleKeyTranslator translator;
    // The expected texts stay empty because this test compares against its own list.
    const KeyCase down{"Down", TRUE, VK_DOWN, 0x50, 0, 0, {}};
    // One record with a count of 3 must give three whole two-byte texts. The parentheses ask for
    // three copies.
    EXPECT_EQ(translator.KeyTexts(EventOf(down, 3)), Keys(3, kNul + "P"));
}

// A character beyond the Basic Multilingual Plane comes in two events; it has no code page 437
// form, and neither half may leak into the next key.
TEST(ConsoleKeys, ASurrogatePairIsOneCharacterThatTypesNothing) {
    // The same translator takes all four events, since the test is about what it carries from one
    // to the next.
    ConsoleKeyTranslator translator;
    // With the low half 0xDE00 this makes U+1F600: 0x10000 + (0x3D << 10) + 0x200.
    const KeyCase high{"high half", TRUE, 0, 0, 0xD83D, 0, {}};
    const KeyCase low{"low half", TRUE, 0, 0, 0xDE00, 0, {}};
    const KeyCase letter{"b", TRUE, 'B', 0x30, L'b', 0, {}};
    EXPECT_EQ(translator.KeyTexts(EventOf(high)), Keys{});
    EXPECT_EQ(translator.KeyTexts(EventOf(low)), Keys{});
    EXPECT_EQ(translator.KeyTexts(EventOf(letter)), Keys{"b"});
    // The earlier high half has been used up, so this low half has nothing to join.
    EXPECT_EQ(translator.KeyTexts(EventOf(low)), Keys{}) << "a low half alone";
}

}  // namespace
}  // namespace quilm

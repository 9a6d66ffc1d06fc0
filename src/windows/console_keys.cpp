// The keys of the Windows console. The console names each key by its virtual key code and
// scan code, and gives the character it types; the PC keyboard's scan codes are the ones
// console/keys.h names, so a key without a character goes through by its code.
#include "windows/console_keys.h"

#include <optional>

#include "console/cp437.h"
#include "console/keys.h"

namespace quilm {
namespace {

constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

bool IsModifierAlone(WORD virtualKey) {
    switch (virtualKey) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
        case VK_LWIN:
        case VK_RWIN:
            return true;
        default:
            return false;
    }
}

// The scan code of an extended key, from its virtual key: a terminal between the user and the
// console (tmux under wine, for one) may give Home and End with no scan code at all.
std::optional<char> ExtendedScanCode(WORD virtualKey) {
    if (virtualKey >= VK_F1 && virtualKey <= VK_F10)
        return static_cast<char>(key::scan::F1 + (virtualKey - VK_F1));
    switch (virtualKey) {
        case VK_F11:
            return key::scan::F11;
        case VK_F12:
            return key::scan::F12;
        case VK_UP:
            return key::scan::Up;
        case VK_DOWN:
            return key::scan::Down;
        case VK_LEFT:
            return key::scan::Left;
        case VK_RIGHT:
            return key::scan::Right;
        case VK_PRIOR:
            return key::scan::PgUp;
        case VK_NEXT:
            return key::scan::PgDn;
        case VK_HOME:
            return key::scan::Home;
        case VK_END:
            return key::scan::End;
        case VK_INSERT:
            return key::scan::Ins;
        case VK_DELETE:
            return key::scan::Del;
        default:
            return std::nullopt;
    }
}

// The keys that the console gives no character for under some terminals (wine gives Esc as
// character 0), named by their virtual key.
std::optional<std::string> ControlKey(WORD virtualKey) {
    switch (virtualKey) {
        case VK_ESCAPE:
            return key::Esc;
        case VK_RETURN:
            return key::Enter;
        case VK_BACK:
            return key::Backspace;
        case VK_TAB:
            return key::Tab;
        default:
            return std::nullopt;
    }
}

// Alt with a key of the typing area gives 0 and a scan code on the PC: the key's own for the
// letters, 0x78 to 0x83 for the row of digits from 1 to =.
std::optional<std::string> AltForm(WORD scanCode) {
    if (scanCode >= 0x02 && scanCode <= 0x0D)
        return key::Extended(static_cast<char>(scanCode + 0x76));
    if (scanCode >= 0x10 && scanCode <= 0x35) return key::Extended(static_cast<char>(scanCode));
    return std::nullopt;
}

}  // namespace

std::vector<std::string> ConsoleKeyTranslator::KeyTexts(const KEY_EVENT_RECORD& event) {
    // A character typed as Alt and keypad digits comes with the release of Alt.
    const bool altCode =
        !event.bKeyDown && event.wVirtualKeyCode == VK_MENU && event.uChar.UnicodeChar != 0;
    if (!event.bKeyDown && !altCode) return {};
    const std::string text =
        altCode ? CharacterText(static_cast<char16_t>(event.uChar.UnicodeChar)) : KeyText(event);
    if (text.empty()) return {};
    const WORD repeat = event.wRepeatCount > 0 ? event.wRepeatCount : 1;
    return std::vector<std::string>(altCode ? 1 : repeat, text);
}

std::string ConsoleKeyTranslator::KeyText(const KEY_EVENT_RECORD& event) {
    const WORD virtualKey = event.wVirtualKeyCode;
    if (IsModifierAlone(virtualKey)) return {};
    const char16_t character = static_cast<char16_t>(event.uChar.UnicodeChar);
    const DWORD controls = event.dwControlKeyState;
    // AltGr is Ctrl and Alt together, and types the character it shows.
    const bool altOnly = (controls & kAlt) != 0 && (controls & kCtrl) == 0;
    if (altOnly && character != 0) {
        if (const auto form = AltForm(event.wVirtualScanCode)) return *form;
    }
    if (character != 0) return CharacterText(character);
    if (const auto control = ControlKey(virtualKey)) return *control;
    if (const auto scanCode = ExtendedScanCode(virtualKey)) return key::Extended(*scanCode);
    return key::Other;
}

std::string ConsoleKeyTranslator::CharacterText(char16_t character) {
    if (character >= 0xD800 && character <= 0xDBFF) {
        highSurrogate_ = character;
        return {};
    }
    char32_t glyph = character;
    if (character >= 0xDC00 && character <= 0xDFFF) {
        if (highSurrogate_ == 0) return {};
        glyph = 0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (character - 0xDC00);
    }
    highSurrogate_ = 0;
    // Ctrl+Backspace types Delete, which a terminal sends for Backspace itself.
    if (glyph == 0x7F) return key::Backspace;
    if (glyph < 0x80) return std::string(1, static_cast<char>(glyph));
    // As in a terminal: a character with no code page 437 form to type is no key at all.
    const std::optional<std::uint8_t> code = TypedByteOf(glyph);
    return code ? std::string(1, static_cast<char>(*code)) : std::string();
}

}  // namespace quilm

// Key texts as the keyboard reports them: one character, or character 0 followed by a scan code.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilm::key {

// A key text fixed when the program is built. Being constant, the texts below cost nothing at
// start, where strings would each be built by every file that includes this header. They turn
// into strings and views where they are used, and compare with any key text.
class KeyText {
  public:
    constexpr explicit KeyText(char only) : bytes_{only, '\0'}, size_(1) {}
    constexpr KeyText(char first, char second) : bytes_{first, second}, size_(2) {}
    constexpr operator std::string_view() const { return {bytes_.data(), size_}; }
    operator std::string() const { return std::string(bytes_.data(), size_); }
    friend constexpr bool operator==(KeyText a, std::string_view b) {
        return std::string_view(a) == b;
    }

  private:
    std::array<char, 2> bytes_;
    std::size_t size_;
};

inline constexpr KeyText Extended(char scanCode) {
    return KeyText('\0', scanCode);
}

inline constexpr KeyText Enter('\r');
inline constexpr KeyText Esc('\x1b');
inline constexpr KeyText Backspace('\b');
inline constexpr KeyText Tab('\t');

// The scan codes of the extended keys.
namespace scan {
inline constexpr char F1 = ';', F2 = '<', F3 = '=', F4 = '>', F5 = '?';
inline constexpr char F6 = '@', F7 = 'A', F8 = 'B', F9 = 'C', F10 = 'D';
inline constexpr char F11 = '\x85', F12 = '\x86';
inline constexpr char Up = 'H', Down = 'P', Left = 'K', Right = 'M', PgUp = 'I', PgDn = 'Q';
inline constexpr char Home = 'G', End = 'O', Ins = 'R', Del = 'S';
// Any other key a terminal sends (F13, Ctrl+Tab, the keypad's 5): it ends an any-key wait and
// does nothing else.
inline constexpr char Other = '\xFF';
}  // namespace scan

inline constexpr KeyText F1 = Extended(scan::F1);
inline constexpr KeyText F2 = Extended(scan::F2);
inline constexpr KeyText F3 = Extended(scan::F3);
inline constexpr KeyText F4 = Extended(scan::F4);
inline constexpr KeyText F5 = Extended(scan::F5);
inline constexpr KeyText F6 = Extended(scan::F6);
inline constexpr KeyText F7 = Extended(scan::F7);
inline constexpr KeyText F8 = Extended(scan::F8);
inline constexpr KeyText F9 = Extended(scan::F9);
inline constexpr KeyText F10 = Extended(scan::F10);
inline constexpr KeyText F11 = Extended(scan::F11);
inline constexpr KeyText F12 = Extended(scan::F12);
inline constexpr KeyText Up = Extended(scan::Up);
inline constexpr KeyText Down = Extended(scan::Down);
inline constexpr KeyText Left = Extended(scan::Left);
inline constexpr KeyText Right = Extended(scan::Right);
inline constexpr KeyText PgUp = Extended(scan::PgUp);
inline constexpr KeyText PgDn = Extended(scan::PgDn);
inline constexpr KeyText Home = Extended(scan::Home);
inline constexpr KeyText End = Extended(scan::End);
inline constexpr KeyText Ins = Extended(scan::Ins);
inline constexpr KeyText Del = Extended(scan::Del);
inline constexpr KeyText Other = Extended(scan::Other);

// Extended keys are told apart by their last character.
inline bool IsExtended(const std::string& keyText) {
    return keyText.size() == 2;
}
inline char ScanCode(const std::string& keyText) {
    return keyText.back();
}

// The answer a key gives to a yes/no question: "Y" or "y" yes, "N", "n" or Esc no; any other
// key none, and the question keeps waiting.
inline std::optional<bool> YesNoAnswer(const std::string& keyText) {
    if (keyText == "Y" || keyText == "y") return true;
    if (keyText == "N" || keyText == "n" || keyText == Esc) return false;
    return std::nullopt;
}

// A key text as a reader would name it, for messages: "Up", "Enter", "'a'", "chr 130".
std::string KeyName(const std::string& keyText);
// Several key texts named in turn: "Up, 'a', chr 130".
std::string KeyNames(const std::vector<std::string>& keyTexts);

// A paste: its characters in code page 437, never none, with the control bytes that were sent
// (line ends, tabs), behind two NULs. No key text is as long or starts so, so no command letter,
// answer or extended key ever matches one.
inline std::string Pasted(std::string_view characters) {
    return std::string(2, '\0').append(characters);
}
inline bool IsPaste(const std::string& keyText) {
    return keyText.size() > 2 && keyText[0] == '\0' && keyText[1] == '\0';
}
inline std::string_view PastedCharacters(const std::string& keyText) {
    return std::string_view(keyText).substr(2);
}

}  // namespace quilm::key

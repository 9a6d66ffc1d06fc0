// Key texts as the keyboard reports them: one character, or character 0 followed by a scan code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilm::key {

inline std::string Extended(char scanCode) {
    return std::string{'\0', scanCode};
}

inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline const std::string Tab = "\t";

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

inline const std::string F1 = Extended(scan::F1);
inline const std::string F2 = Extended(scan::F2);
inline const std::string F3 = Extended(scan::F3);
inline const std::string F4 = Extended(scan::F4);
inline const std::string F5 = Extended(scan::F5);
inline const std::string F6 = Extended(scan::F6);
inline const std::string F7 = Extended(scan::F7);
inline const std::string F8 = Extended(scan::F8);
inline const std::string F9 = Extended(scan::F9);
inline const std::string F10 = Extended(scan::F10);
inline const std::string F11 = Extended(scan::F11);
inline const std::string F12 = Extended(scan::F12);
inline const std::string Up = Extended(scan::Up);
inline const std::string Down = Extended(scan::Down);
inline const std::string Left = Extended(scan::Left);
inline const std::string Right = Extended(scan::Right);
inline const std::string PgUp = Extended(scan::PgUp);
inline const std::string PgDn = Extended(scan::PgDn);
inline const std::string Home = Extended(scan::Home);
inline const std::string End = Extended(scan::End);
inline const std::string Ins = Extended(scan::Ins);
inline const std::string Del = Extended(scan::Del);
inline const std::string Other = Extended(scan::Other);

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

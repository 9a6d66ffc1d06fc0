// Key texts as the keyboard reports them: one character, or character 0 followed by a scan code.
#pragma once

#include <string>

namespace quilm::key {

inline std::string Extended(char scanCode) {
    return std::string{'\0', scanCode};
}

inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline const std::string Tab = "\t";

inline const std::string F1 = Extended(';');
inline const std::string F2 = Extended('<');
inline const std::string F3 = Extended('=');
inline const std::string F4 = Extended('>');
inline const std::string F5 = Extended('?');
inline const std::string F6 = Extended('@');
inline const std::string F7 = Extended('A');
inline const std::string F8 = Extended('B');
inline const std::string F9 = Extended('C');
inline const std::string F10 = Extended('D');
inline const std::string Up = Extended('H');
inline const std::string Down = Extended('P');
inline const std::string Left = Extended('K');
inline const std::string Right = Extended('M');
inline const std::string PgUp = Extended('I');
inline const std::string PgDn = Extended('Q');
inline const std::string Home = Extended('G');
inline const std::string End = Extended('O');
inline const std::string Ins = Extended('R');
inline const std::string Del = Extended('S');

// Extended keys are told apart by their last character.
inline bool IsExtended(const std::string& keyText) {
    return keyText.size() >= 2;
}
inline char ScanCode(const std::string& keyText) {
    return keyText.back();
}

}  // namespace quilm::key

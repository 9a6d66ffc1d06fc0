// Texts are 8-bit code page 437 byte strings, positions counted from 1 as the screens count them.
#pragma once

#include <string>

namespace quilm {

using Text = std::string;

inline Text Blanks(int count) {
    return Text(count > 0 ? count : 0, ' ');
}

// A number in print format: a sign position, the digits, one trailing blank (" 7 ", "-3 ").
Text PrintFormat(long number);

// The same without its trailing blank, as setup fields show a value (" 15").
Text PrintFormatTrimmed(long number);

// Every line of the list holds exactly this many characters.
inline constexpr int kLineWidth = 70;

// A text of 70 blanks, the empty list line.
inline Text BlankLine() {
    return Blanks(kLineWidth);
}

inline bool IsBlankLine(const Text& line) {
    return line == BlankLine();
}

// A decimal digit, 0-9, in every locale.
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Pads with blanks or cuts to exactly `width` characters.
Text FitTo(const Text& text, int width);

// Drops the trailing blanks.
Text TrimRight(const Text& text);

}  // namespace quilm

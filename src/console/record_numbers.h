// Numbers as the record files hold them: the numeral read from a field and the digits written.
#pragma once

#include <string_view>

#include "console/text.h"

namespace quilm {

struct NumberField {
    double value = 0;
    bool isNumeral = true;  // false when the collected text is not a decimal numeral ("" is one)
};

// A field's text as a number: "" and decimal numerals ("15", "-3", ".5", "7.25") are numerals;
// anything else takes the number its text begins with, 0 when it begins with none.
NumberField NumberFromText(std::string_view text);

// The number a typed field text begins with, after leading blanks: sign, digits and one decimal
// point; a text that begins with no number gives 0 ("1x" gives 1, ".5" gives one half).
double LeadingNumber(std::string_view text);

// The digits of a number: a leading "-" when negative, no blanks, a fraction without a leading
// zero (".5", "-.5") and no trailing zeros. Fails for a value that is not a finite number.
Text NumberText(double number);

}  // namespace quilm

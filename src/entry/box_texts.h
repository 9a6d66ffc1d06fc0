// The questions of the line commands and Quit, each at the column that centres it on its row.
#pragma once

#include "console/screen.h"

namespace quilm::box_text {

// Warning box, row 11: questions answered yes/no.
inline constexpr PlacedText LoseLine99{11, 29, "Lose line 99 ?  (Y/N)"};
inline constexpr PlacedText DeleteThisLine{11, 27, "Delete this line ?  (Y/N)"};
inline constexpr PlacedText BlankThisLine{11, 28, "Blank this line ?  (Y/N)"};
inline constexpr PlacedText AbandonList{11, 28, "Abandon this list? (Y/N)"};
inline constexpr PlacedText Quit{11, 34, "QUIT?  (Y/N)"};
// The texts of Move, Copy, Open, Save and Print stand with their fields in files/file_texts.h.

}  // namespace quilm::box_text

// The questions of the line commands and Quit, with the column that centres each on its row.
#pragma once

#include "entry/message_boxes.h"

namespace quilm::box_text {

// Warning box, row 11: questions answered yes/no.
inline const BoxText LoseLine99{29, "Lose line 99 ?  (Y/N)"};
inline const BoxText DeleteThisLine{27, "Delete this line ?  (Y/N)"};
inline const BoxText BlankThisLine{28, "Blank this line ?  (Y/N)"};
inline const BoxText AbandonList{28, "Abandon this list? (Y/N)"};
inline const BoxText Quit{34, "QUIT?  (Y/N)"};
// The texts of Move, Copy, Open, Save and Print stand with their fields in files/file_texts.h.

}  // namespace quilm::box_text

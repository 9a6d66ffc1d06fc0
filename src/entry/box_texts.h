// Every text printed alone in a message box, with the column that centres it on the text row.
#pragma once

#include "entry/message_boxes.h"

namespace quilm::box_text {

// Warning box, row 11: questions answered yes/no.
inline const BoxText LoseLine99{29, "Lose line 99 ?  (Y/N)"};
inline const BoxText DeleteThisLine{27, "Delete this line ?  (Y/N)"};
inline const BoxText BlankThisLine{28, "Blank this line ?  (Y/N)"};
inline const BoxText AbandonList{28, "Abandon this list? (Y/N)"};
inline const BoxText Quit{34, "QUIT?  (Y/N)"};
inline const BoxText OverwriteText{29, "Overwrite text?  (Y/N)"};
// Warning box, row 11: failures answered with any key.
inline const BoxText DiskError{26, "Disk error...  (press a key)"};
inline const BoxText FileNotFound{24, "File not found...  (press a key)"};

// Information box, row 16: questions answered in a field, and the print question.
inline const BoxText MoveTo{28, "Move text to line ?"};
inline const BoxText CopyFrom{30, "Copy from line ?"};
inline const BoxText OpenName{25, "Open ...  filename ?"};
inline const BoxText SaveAs{25, "Save as...   ?"};
inline const BoxText PrintList{28, "Print this list ?  (Y/N)"};
// Information box, row 16: progress, wiping the rest of the question before them.
inline const BoxText Searching{25, "Searching ...                  "};
inline const BoxText Reading{25, "Reading ...                    "};
inline const BoxText Checking{25, "Checking ...                   "};
inline const BoxText Writing{25, "Writing ...                    "};
inline const BoxText Printing{28, "Printing ...                   "};

}  // namespace quilm::box_text

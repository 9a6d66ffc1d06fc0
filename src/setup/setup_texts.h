// Every text of the SYSTEM SETUP screen, in one place.
#pragma once

#include <array>

#include "console/screen.h"

namespace quilm::setup_text {

// The labels of the 17 fields, in the order the fields come.
inline constexpr std::array<const char*, 17> kLabels = {
    "Main text foreground colour ",
    "Main text background colour",
    "Title text colour",
    "Menu text colour",
    "Title/menu background colour",
    "Cursor foreground colour",
    "Cursor background colour",
    "Warning box text colour",
    "Warning box color",
    "Information box text colour",
    "Information box colour",
    "Border colour",
    "Border background colour",
    "Data file storage path",
    "Default filename",
    "Double Spacing",
    "Date/Time Heading",
};

inline constexpr const char* kTitle = "  SYSTEM SETUP  ";
// The palette: the ruler of the foregrounds over a row for each background from row 5.
inline constexpr PlacedText kRuler{4, 17, " 0  1  2  3  4  5  6  7  8  9  10 11 12 13 14 15"};
inline constexpr PlacedText kForeground{4, 3, "Foreground "};  // followed by ►
inline constexpr PlacedText kBackground{5, 3, "Background "};
inline constexpr const char* kSwatch = " * ";

// Row 16: headings, the save question and the outcomes. The trailing blanks wipe the text before.
inline constexpr const char* kSystemColours = "System Colours ...           ";
inline constexpr const char* kSystemDefaults = "System Defaults ...                     ";
inline constexpr const char* kPrinterDefaults = "Printer Defaults ...                     ";
inline constexpr const char* kSaveQuestion = "Save configuration to disk ?  (Y/N)     ";
inline constexpr const char* kWriting = "Writing to configuration file QUILM.CFG ... ";
inline constexpr const char* kSaved = "System configuration saved ... (press a key)";
inline constexpr const char* kNotSaved = "System configuration NOT saved ... (press a key)    ";

// Row 19: the progress of the write and the retry question.
inline constexpr const char* kCheckingDisk =
    "Checking disk ...                                                 ";
inline constexpr const char* kWritingFile =
    "Writing file ...                                                  ";
inline constexpr const char* kRetryQuestion =
    "Disk error...     Try again ?  (Y/N)                              ";

}  // namespace quilm::setup_text

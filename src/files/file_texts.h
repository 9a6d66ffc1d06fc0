// Every screen text of Move, Copy, Open, Save and Print, with where it is drawn.
#pragma once

#include "console/screen.h"
#include "console/text.h"
#include "entry/text_field.h"

namespace quilm {

namespace files_text {

inline constexpr PlacedText kMovePrompt{16, 28, "Move text to line ?"};
inline constexpr FieldPlace kMoveField{16, 49, 2};
inline constexpr PlacedText kCopyPrompt{16, 30, "Copy from line ?"};
inline constexpr FieldPlace kCopyField{16, 47, 2};
inline constexpr PlacedText kOverwriteQuestion{11, 29, "Overwrite text?  (Y/N)"};

inline constexpr PlacedText kOpenPrompt{16, 25, "Open ...  filename ?"};
inline constexpr FieldPlace kOpenField{16, 47, 8};
inline constexpr PlacedText kSavePrompt{16, 25, "Save as...   ?"};
inline constexpr FieldPlace kSaveField{16, 41, 8};
// The progress texts are 31 characters, so they wipe out the prompt and the field.
inline constexpr PlacedText kSearching{16, 25, "Searching ...                  "};
inline constexpr PlacedText kReading{16, 25, "Reading ...                    "};
inline constexpr PlacedText kChecking{16, 25, "Checking ...                   "};
inline constexpr PlacedText kWriting{16, 25, "Writing ...                    "};
inline constexpr PlacedText kOpenFailure{11, 24, "File not found...  (press a key)"};
inline constexpr PlacedText kSaveFailure{11, 26, "Disk error...  (press a key)"};

inline constexpr PlacedText kPrintQuestion{16, 28, "Print this list ?  (Y/N)"};
inline constexpr PlacedText kPrinting{16, 28, "Printing ...                   "};
inline constexpr PlacedText kPrinterFailure{11, 24, "Printer error...  (press a key)"};

}  // namespace files_text
}  // namespace quilm

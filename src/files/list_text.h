// Lists as UTF-8 text, one text line per list line, for other programs to read and to write.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "console/file_services.h"
#include "files/list_file.h"
#include "files/list_file_name.h"

namespace quilm {

// The lines up to the last that is not blank, each in UTF-8 without its trailing blanks and
// ended by LF; a blank line before that is an empty line, and an all-blank list gives "".
std::string ListAsText(const ListRecords& lines);

struct TextAsList {
    ListStore lines;
    std::string problem;  // why the text cannot be a list, or "" when it can
    int linesCut = 0;     // lines that lost characters other than blanks past the 70th
    // Characters now "?": those with no code page 437 form, and those that have one but cannot
    // be typed (control characters such as a tab, and the glyphs of codes 1-31 such as ☺).
    int withoutCodePageForm = 0;
    int controlCodes = 0;
};

// Reads UTF-8 text as at most 99 lines, ended by LF or CR LF (the last may have no end), each
// made a line as Edit makes a typed one: a character that cannot be typed becomes "?", a
// double quote an apostrophe, and the line is cut or filled with blanks to 70 characters.
// Text that is not UTF-8 or has more than 99 lines is a problem and gives no lines.
TextAsList ReadListText(std::string_view utf8);

// List `name` (as typed into Open's field) of `place` as text; throws FileFailure when Open
// would fail.
std::string ExportList(FileServices& files, const ListPlace& place, const Text& name);

struct ImportOutcome {
    std::string problem;  // why nothing was written, or "" when the list was written
    std::filesystem::path file;
    int linesCut = 0;
    int withoutCodePageForm = 0;  // as in TextAsList
    int controlCodes = 0;
};

// Writes the text as list `name` of `place`, the way Save writes. Text that cannot be a
// list, and a list file that exists when `replace` is false, are refused with nothing
// written; a failing write throws FileFailure and leaves any old file whole.
ImportOutcome ImportList(FileServices& files, const ListPlace& place, const Text& name,
                         std::string_view utf8, bool replace);

}  // namespace quilm

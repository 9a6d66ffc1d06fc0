// Small fixtures that several suites share: list files as bytes and as written records, key runs
// through a screen.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/record_file.h"
#include "setup/configuration.h"
#include "shell/list_store.h"

namespace quilm::test {

// Gives every colour its own value, so that a colour map shows which variable each cell took:
// main text 10 on 4 (2 when dimmed under a shadow), title text 14 and menu text 3 on 1, the
// marker 13 on 6, the border 12 on 2, warnings 11 on 5 and information 9 on 3.
void SetDistinctColours(Configuration& config);

// `count` copies of a text one after the other: Times(78, "─").
std::string Times(int count, const std::string& piece);

// A list whose line k holds `prefix` and k, filled to 70: NumberedList("old ")[5] is "old 5".
ListStore NumberedList(const std::string& prefix);

// The first `count` records of a list file whose line k holds `prefix` and k, as Save writes
// them; more than 99 make a file with too many records.
Text NumberedRecords(int count, const std::string& prefix = "line ");

// One record of a list file as Save writes it: a quote, the line, a quote, CR LF.
Text Record(const Text& line);

// A list whose lines 1, 2 ... hold `lines`, each filled to 70 with blanks; the rest are blank.
ListStore ListOf(const std::vector<Text>& lines);

// The bytes Save writes for these lines: their 99 records.
Text ListFileBytes(const ListStore& lines);

// Writes 99 records of `line` to `name` the way a list is saved, then closes the file; "" when it
// got through, otherwise what the failing step said.
std::string WriteListRecords(RecordFile& file, const std::filesystem::path& name, const Text& line);

// The steps of a save, pinned by failing them one at a time: `save(n)` starts afresh with file
// operation n failing. The first word of each failure, up to the save that gets through.
std::vector<std::string> StepsFailedInTurn(const std::function<void(long failing)>& save);

// The bytes of a list file whose 99 lines all read `line`, as WriteListRecords writes it.
std::string RepeatedListBytes(const Text& line);

// From the main screen: the Setup command, every field passed with Enter, the save answered yes.
std::vector<std::string> SetupPassThenSave();

}  // namespace quilm::test

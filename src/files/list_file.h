// The list file: 99 records, each a quoted line and 13 10, line 1 first.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "console/record_file.h"
#include "shell/list_store.h"

namespace quilm {

using ListRecords = std::array<Text, kListLines>;

// Reads the 99 lines of an open list file, each with its own length (up to 255 bytes, control
// bytes kept); throws FileFailure when the data end before the 99th line.
ListRecords ReadListRecords(RecordFile& file);

void WriteListRecords(RecordFile& file, const ListStore& lines);

// The whole list file at `path`, as Open reads it; nullopt when nothing has that name, and
// FileFailure for any other failure. `opened` runs right after the file is opened.
std::optional<ListRecords> ReadListFile(FileServices& files, const std::filesystem::path& path,
                                        const std::function<void()>& opened = {});

// Writes `lines` to the list file at `path` as Save does: the old file stays whole until the new
// one is complete, and with ExistingFile::Kept a file there is never replaced. Throws
// FileFailure. `opened` runs right after the output is opened.
void WriteListFile(FileServices& files, const std::filesystem::path& path, const ListStore& lines,
                   const std::function<void()>& opened = {},
                   ExistingFile existing = ExistingFile::Replaced);

}  // namespace quilm

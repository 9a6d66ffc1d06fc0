// The list file: 99 records, each a quoted line and 13 10, line 1 first.
#pragma once

#include <array>

#include "console/record_file.h"
#include "shell/list_store.h"

namespace quilm {

using ListRecords = std::array<Text, kListLines>;

// Reads the 99 lines of an open list file, each with its own length (up to 255 bytes, control
// bytes kept); throws FileFailure when the data end before the 99th line.
ListRecords ReadListRecords(RecordFile& file);

void WriteListRecords(RecordFile& file, const ListStore& lines);

}  // namespace quilm

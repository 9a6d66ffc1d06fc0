// Reading and writing the records of a list file.
#include "files/list_file.h"

namespace quilm {

ListRecords ReadListRecords(RecordFile& file) {
    ListRecords records;
    for (Text& record : records) record = file.ReadStringField();
    return records;
}

void WriteListRecords(RecordFile& file, const ListStore& lines) {
    for (int k = 1; k <= kListLines; ++k) {
        file.WriteString(lines[k]);
        file.EndRecord();
    }
}

}  // namespace quilm

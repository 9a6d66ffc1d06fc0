// Reading and writing the records of a list file.
#include "files/list_file.h"

namespace quilm {

ListRecords ReadListRecords(RecordFile& file) {
    ListRecords records;
    // The size of ListRecords, not the file, sets how many fields are read, in file order.
    for (Text& record : records) record = file.ReadStringField();
    return records;
}

void WriteListRecords(RecordFile& file, const ListStore& lines) {
    // Blank lines are written too, so line k is the k-th record and its number need not be stored.
    for (int k = 1; k <= kListLines; ++k) {
        file.WriteString(lines[k]);
        file.EndRecord();
    }
}

std::optional<ListRecords> ReadListFile(FileServices& files, const std::filesystem::path& path,
                                        const std::function<void()>& opened) {
    RecordFile file(files);
    if (!file.OpenInputIfThere(path)) return std::nullopt;
    // An empty std::function would throw if called. A file that isn't there has already returned
    // nothing, without this call.
    if (opened) opened();
    const ListRecords records = ReadListRecords(file);
    file.CloseFile();
    return records;
}

void WriteListFile(FileServices& files, const std::filesystem::path& path, const ListStore& lines,
                   const std::function<void()>& opened, ExistingFile existing) {
    RecordFile file(files);
    file.OpenOutput(path, existing);
    // Called between opening and the first record, so the caller can act before any line is
    // written.
    if (opened) opened();
    WriteListRecords(file, lines);
    file.CloseFile();
}

}  // namespace quilm

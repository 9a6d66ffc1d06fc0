// Sequential text files of records: comma-separated fields, quoted texts, 13 10 line ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "console/file_services.h"
#include "console/text.h"

namespace quilm {

struct NumberField {
    double value = 0;
    bool isNumeral = true;  // false when the collected text is not a decimal numeral ("" is one)
};

// One open file at a time, for reading or for writing. Every failure throws FileFailure.
// An output is written to a temporary file and put in place only by CloseFile, so a failure
// or an abandoned write leaves the old file as it was.
class RecordFile {
public:
    explicit RecordFile(FileServices& files);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    void OpenInput(const std::filesystem::path& name);
    void OpenOutput(const std::filesystem::path& name);

    void WriteNumber(double number);  // "15", "-3", ".5"
    void WriteString(const Text& text);  // the text between double quotes
    void WriteSeparator();               // ","
    void EndRecord();                    // 13 10

    NumberField ReadNumberField();
    Text ReadStringField();

    void CloseFile();
    // Closes whatever is open without failing; an unfinished output is discarded.
    void Abandon() noexcept;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quilm

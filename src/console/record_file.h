// Sequential text files of records: comma-separated fields, quoted texts, 13 10 line ends.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "console/file_services.h"
#include "console/output_file.h"
#include "console/record_numbers.h"
#include "console/text.h"
#include "console/unique_fd.h"

namespace quilm {

// One open file at a time, for reading or for writing. Every failure throws FileFailure.
// An output is put in place only by CloseFile, in the way OutputFile chooses, so a failure or an
// abandoned write leaves the old file as it was; a new output (OpenNewOutput) replaces nothing
// and is removed when it is not completed.
class RecordFile {
  public:
    explicit RecordFile(FileServices& files) : files_(files), output_(files) {}

    void OpenInput(const std::filesystem::path& name);
    // False, and nothing open, when nothing has that name; other failures throw.
    bool OpenInputIfThere(const std::filesystem::path& name);
    void OpenOutput(const std::filesystem::path& name,
                    ExistingFile existing = ExistingFile::Replaced);
    // Creates `name` with `mode` (before the umask) only when nothing of that name exists: false,
    // and nothing open, when something does; a folder that takes no file is a failure.
    bool OpenNewOutput(const std::filesystem::path& name, mode_t mode);

    void WriteNumber(double number);     // "15", "-3", ".5"
    void WriteString(const Text& text);  // the text between double quotes
    void WriteSeparator();               // ","
    void EndRecord();                    // 13 10

    // Both skip leading blanks, take at most 255 characters (the rest begins the next field) and
    // then pass over one separator: a comma or a line end (13 and any 10s), after any blanks.
    // Byte 26 ends the data like the end of the file; a field that would begin past the end, or
    // a quoted text with no closing quote, is a failure.
    // A number runs to a comma, a blank or a line end.
    NumberField ReadNumberField();
    // A text in double quotes runs to the next quote, commas included; one without quotes runs
    // to a comma or a line end and keeps its inner and trailing blanks.
    Text ReadStringField();

    void CloseFile();
    // Closes whatever is open without failing; an unfinished output is discarded.
    void Abandon() noexcept;

  private:
    enum class Mode { Closed, Input, Output };
    static constexpr std::size_t kBufferSize = 4096;

    // Any failure leaves nothing open and no temporary file behind, whatever the caller does.
    template <typename Step>
    auto Guarded(Step step);
    void Reset() noexcept;
    void Put(std::string_view bytes);
    void Flush();
    int Peek();
    void Advance() { ++next_; }
    void SkipBlanks();
    void StartField();
    Text Collect(bool (*ends)(int));
    Text CollectQuoted();
    void SkipSeparator();

    FileServices& files_;
    Mode mode_ = Mode::Closed;
    UniqueFd input_;
    std::array<char, kBufferSize> buffer_{};
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
    Text pending_;
    OutputFile output_;
};

}  // namespace quilm

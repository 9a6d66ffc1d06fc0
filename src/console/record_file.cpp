// The one record file of the program: buffered field reading, and output that replaces the
// old file whole or not at all.
#include "console/record_file.h"

#include "console/record_numbers.h"

namespace quilm {
namespace {

constexpr std::size_t kFieldLimit = 255;
constexpr int kEnd = -1;        // what Peek gives at the end of the data
constexpr int kEndOfData = 26;  // a byte that ends the readable data like the end of the file
constexpr char kQuote = '"';

bool EndsNumber(int c) {
    return c == kEnd || c == ',' || c == ' ' || c == '\r' || c == '\n';
}
bool EndsUnquotedText(int c) {
    return c == kEnd || c == ',' || c == '\r' || c == '\n';
}

}  // namespace

template <typename Step>
auto RecordFile::Guarded(Step step) {
    try {
        return step();
    } catch (...) {
        Abandon();
        throw;
    }
}

// Opening a file first abandons one left open, since there is only ever one.
void RecordFile::OpenInput(const std::filesystem::path& name) {
    Abandon();
    Guarded([&] {
        input_ = files_.OpenForReading(files_.Resolve(name));
        mode_ = Mode::Input;
    });
}

bool RecordFile::OpenInputIfThere(const std::filesystem::path& name) {
    Abandon();
    return Guarded([&] {
        input_ = files_.OpenForReadingIfThere(files_.Resolve(name));
        if (!input_) return false;
        mode_ = Mode::Input;
        return true;
    });
}

void RecordFile::OpenOutput(const std::filesystem::path& name, ExistingFile existing) {
    Abandon();
    Guarded([&] {
        output_.Open(files_.Resolve(name), existing);
        mode_ = Mode::Output;
    });
}

bool RecordFile::OpenNewOutput(const std::filesystem::path& name, mode_t mode) {
    Abandon();
    return Guarded([&] {
        if (!output_.CreateNew(files_.Resolve(name), mode)) return false;
        mode_ = Mode::Output;
        return true;
    });
}

void RecordFile::WriteNumber(double number) {
    Guarded([&] { Put(NumberText(number)); });
}

void RecordFile::WriteString(const Text& text) {
    Put(Text(1, kQuote) + text + kQuote);
}

void RecordFile::WriteSeparator() {
    Put(",");
}

void RecordFile::EndRecord() {
    Put("\r\n");
}

NumberField RecordFile::ReadNumberField() {
    return Guarded([&] {
        const Text text = Collect(EndsNumber);
        SkipSeparator();
        return NumberFromText(text);
    });
}

Text RecordFile::ReadStringField() {
    return Guarded([&] {
        StartField();
        const Text text = Peek() == kQuote ? CollectQuoted() : Collect(EndsUnquotedText);
        SkipSeparator();
        return text;
    });
}

void RecordFile::CloseFile() {
    Guarded([&] {
        if (mode_ == Mode::Input) {
            files_.Close(std::move(input_));
        } else if (mode_ == Mode::Output) {
            Flush();
            output_.Commit();
        }
        Reset();
    });
}

void RecordFile::Abandon() noexcept {
    input_.Reset();
    output_.Abandon();
    Reset();
}

void RecordFile::Reset() noexcept {
    mode_ = Mode::Closed;
    pending_.clear();
    next_ = filled_ = 0;
    ended_ = false;
}

void RecordFile::Put(std::string_view bytes) {
    Guarded([&] {
        if (mode_ != Mode::Output) throw FileFailure("write: no file open for writing");
        pending_.append(bytes);
        if (pending_.size() >= kBufferSize) Flush();
    });
}

void RecordFile::Flush() {
    if (pending_.empty()) return;
    output_.Write(pending_);
    pending_.clear();
}

int RecordFile::Peek() {
    if (ended_) return kEnd;
    if (next_ == filled_) {
        filled_ = files_.Read(input_, buffer_.data(), buffer_.size());
        next_ = 0;
    }
    const int c = next_ < filled_ ? static_cast<unsigned char>(buffer_[next_]) : kEnd;
    if (c == kEnd || c == kEndOfData) {
        ended_ = true;
        return kEnd;
    }
    return c;
}

void RecordFile::SkipBlanks() {
    while (Peek() == ' ') Advance();
}

// Leading blanks are skipped; a field that would start at the end of the data is a failure.
void RecordFile::StartField() {
    if (mode_ != Mode::Input) throw FileFailure("read: no file open for reading");
    SkipBlanks();
    if (Peek() == kEnd) throw FileFailure("read: past the end of the file");
}

Text RecordFile::Collect(bool (*ends)(int)) {
    StartField();
    Text text;
    while (text.size() < kFieldLimit && !ends(Peek())) {
        text += static_cast<char>(Peek());
        Advance();
    }
    return text;
}

// From the opening quote up to the next one, commas included; a text cut at the limit leaves
// the rest, closing quote and all, to the next field.
Text RecordFile::CollectQuoted() {
    Advance();
    Text text;
    for (;;) {
        const int c = Peek();
        if (c == kEnd) throw FileFailure("read: past the end of the file");
        if (c == kQuote) {
            Advance();
            return text;
        }
        if (text.size() == kFieldLimit) return text;
        text += static_cast<char>(c);
        Advance();
    }
}

// One comma, or a line end of 13 and any number of 10 (or 10s alone). Blanks after a value
// belong to its separator, so "15 ,7" and "15 " 13 10 end the field 15 as a comma would.
void RecordFile::SkipSeparator() {
    SkipBlanks();
    const int c = Peek();
    if (c == ',') {
        Advance();
        return;
    }
    if (c == '\r') {
        Advance();
    } else if (c != '\n') {
        return;
    }
    while (Peek() == '\n') Advance();
}

}  // namespace quilm

// The failures kept for standard error, and the escaping of the bytes they quote.
#include "console/diagnostics.h"

#include <optional>

#include "console/cp437.h"
#include "console/path_text.h"

namespace quilm {
namespace {

constexpr std::size_t kMostLines = 100;

// Tests the decoded character, not its bytes: À is C3 80 in UTF-8, and its second byte alone would
// look like a C1 control.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Writes three digits whatever the value, so a digit that follows in the text cannot be taken for
// part of the escape. Byte 27 gives 0, 3, 3, hence \033.
void AppendOctal(std::string& out, unsigned char byte) {
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::string EscapedForMessage(std::string_view bytes) {
    std::string out;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t start = pos;
        const std::optional<char32_t> c = DecodeUtf8(bytes, pos);
        if (!c || IsControl(*c)) {
            // A malformed sequence moves pos by one byte, so one escape is written and decoding
            // resumes at the next byte. A C1 control takes two: U+009B becomes \302\233.
            for (std::size_t i = start; i < pos; ++i) {
                AppendOctal(out, static_cast<unsigned char>(bytes[i]));
            }
        } else {
            out.append(bytes.substr(start, pos - start));
        }
    }
    return out;
}

std::string AboutFile(const std::filesystem::path& file, std::string_view failure) {
    const std::string name = PathText(file);
    if (failure.find(name) != std::string_view::npos) return std::string(failure);
    return name + ": " + std::string(failure);
}

void Diagnostics::Add(std::string_view what, std::string_view reason) {
    // The earliest hundred failures are kept, not the latest; after 103 calls more_ is 3.
    if (lines_.size() == kMostLines) {
        ++more_;
        return;
    }
    // Escaping turns a line feed inside the reason into \012, so the reason cannot spread over
    // several lines.
    lines_.push_back("quilm: " + std::string(what) + ": " + EscapedForMessage(reason) + "\n");
}

std::string Diagnostics::Report() const {
    std::string report;
    for (const std::string& line : lines_) report += line;
    if (more_ > 0) {
        report += "quilm: and " + std::to_string(more_) + " more failure" +
                  (more_ == 1 ? "" : "s") + " like these\n";
    }
    return report;
}

}  // namespace quilm

// Lists to and from UTF-8 text, through the list file that Open reads and Save writes.
#include "files/list_text.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "console/cp437.h"
#include "console/path_text.h"
#include "files/list_file_name.h"

namespace quilm {
namespace {

constexpr char32_t kByteOrderMark = U'\uFEFF';
constexpr char32_t kNoBreakSpace = U'\u00A0';

// For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// text is erased.
std::string WithoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

struct LineReading {
    Text line;
    int withoutCodePageForm = 0;
    int controlCodes = 0;
    bool cut = false;
    bool valid = true;
};

// One text line (without its line end) as Edit would store it when typed.
LineReading ReadLine(std::string_view utf8) {
    LineReading reading;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> c = DecodeUtf8(utf8, pos);
        if (!c) {
            reading.valid = false;
            return reading;
        }
        // Byte 255 goes out as an ordinary blank, so a no-break space comes in as one: the
        // text of a list then reads back as the same list.
        const char32_t glyph = *c == kNoBreakSpace ? U' ' : *c;
        const std::optional<std::uint8_t> code = TypedByteOf(glyph);
        if (!code) {
            // A control character, or a glyph of one (☺ for 1): it has a byte but no key.
            const bool controlCode = ByteOf(*c).has_value() || *c < 0x20;
            ++(controlCode ? reading.controlCodes : reading.withoutCodePageForm);
        }
        const char stored = !code ? '?' : *code == '"' ? '\'' : static_cast<char>(*code);
        if (static_cast<int>(reading.line.size()) < kLineWidth) {
            reading.line += stored;
        } else if (stored != ' ') {
            reading.cut = true;
        }
    }
    reading.line = FitTo(reading.line, kLineWidth);
    return reading;
}

// The text lines without their ends; the end of the last one is optional.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into `text`, which must outlive them. "a\nb" and "a\nb\n" both give two
    // lines, "\n" gives one empty line and "" none.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A CR goes only when an LF followed it; one at the very end of the text stays part of the
        // line.
        if (line.ends_with('\r') && end != std::string_view::npos) line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    std::size_t pos = 0;
    // A failed decode never equals the mark, so malformed text passes through for ReadLine to
    // refuse.
    if (!text.empty() && DecodeUtf8(text, pos) == kByteOrderMark) text.remove_prefix(pos);
    return text;
}

// The link itself is looked at, not its target, so a dangling link counts as an existing file.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::string ListAsText(const ListRecords& lines) {
    std::size_t used = lines.size();
    while (used > 0 && WithoutTrailingBlanks(ToUtf8(lines[used - 1])).empty()) --used;
    std::string text;
    for (std::size_t k = 0; k < used; ++k) text += WithoutTrailingBlanks(ToUtf8(lines[k])) + '\n';
    return text;
}

TextAsList ReadListText(std::string_view utf8) {
    TextAsList result;
    const std::vector<std::string_view> lines = SplitLines(WithoutByteOrderMark(utf8));
    if (lines.size() > static_cast<std::size_t>(kListLines)) {
        result.problem = "the text has more than 99 lines, and a list holds 99";
        return result;
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const LineReading reading = ReadLine(lines[k]);
        if (!reading.valid) {
            // Starting afresh drops the lines and counts gathered before the bad line.
            result = TextAsList{};
            result.problem = "line " + std::to_string(k + 1) + " is not UTF-8 text";
            return result;
        }
        // List lines count from 1, `k` from 0; the limit checked above keeps the index within 99.
        result.lines[static_cast<int>(k) + 1] = reading.line;
        result.linesCut += reading.cut ? 1 : 0;
        result.withoutCodePageForm += reading.withoutCodePageForm;
        result.controlCodes += reading.controlCodes;
    }
    return result;
}

std::string ExportList(FileServices& files, const ListPlace& place, const Text& name) {
    const std::filesystem::path path = ListFilePath(files, place, name);
    const std::optional<ListRecords> records = ReadListFile(files, path);
    // Here the user named the list, so its absence is the failure to report.
    if (!records) FailWithError(ENOENT, "open", path);
    return ListAsText(*records);
}

ImportOutcome ImportList(FileServices& files, const ListPlace& place, const Text& name,
                         std::string_view utf8, bool replace) {
    ImportOutcome outcome;
    outcome.file = ListFilePath(files, place, name);
    const TextAsList text = ReadListText(utf8);
    if (!text.problem.empty()) {
        outcome.problem = text.problem;
        return outcome;
    }
    if (!replace && Exists(outcome.file)) {
        outcome.problem =
            PathText(outcome.file.lexically_normal()) + " exists already; --force replaces it";
        return outcome;
    }
    // A list that appears meanwhile is not replaced either.
    WriteListFile(files, outcome.file, text.lines, {},
                  replace ? ExistingFile::Replaced : ExistingFile::Kept);
    outcome.linesCut = text.linesCut;
    outcome.withoutCodePageForm = text.withoutCodePageForm;
    outcome.controlCodes = text.controlCodes;
    return outcome;
}

}  // namespace quilm

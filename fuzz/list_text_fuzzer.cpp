// Import of any text: no crash; text that is taken gives 99 lines of 70 characters that could
// have been typed (no double quote, no control byte); the list file written reads back as the
// same lines, and its text imports again to the same lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/list_text.h"
#include "fuzz_keys.h"
#include "support/headless.h"

namespace {

void Check(bool holds, const std::string& what) {
    quilm::fuzz::Check(holds, "list text", what);
}

bool CouldBeTyped(const quilm::Text& line) {
    if (line.size() != 70) return false;
    for (unsigned char c : line) {
        if (c < 32 || c == '"') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const quilm::TextAsList read = quilm::ReadListText(text);
    if (!read.problem.empty()) {
        Check(read.lines == quilm::ListStore(), "refused text gave lines");
        return 0;
    }
    for (int k = 1; k <= quilm::kListLines; ++k) {
        Check(CouldBeTyped(read.lines[k]), "a line that could not have been typed");
    }
    quilm::test::TestProgram t;
    const quilm::ImportOutcome outcome =
        quilm::ImportList(t.files, {"A:\\", {}}, "LIST1", text, false);
    Check(outcome.problem.empty(), "text that was read was not written");
    const std::string exported = quilm::ExportList(t.files, {"A:\\", {}}, "LIST1");
    const quilm::TextAsList again = quilm::ReadListText(exported);
    Check(again.problem.empty(), "exported text was refused");
    Check(again.lines == read.lines, "the lines did not come back from their text");
    return 0;
}

// Open's whole read of a list file made elsewhere, on any bytes: no crash or escaping failure;
// a failed Open changes nothing; a list that was read comes back from Save and Open unchanged
// when no line holds a double quote (the one byte the format cannot carry).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/keys.h"
#include "fuzz_keys.h"
#include "shell/entry_point.h"
#include "support/headless.h"

namespace {

using quilm::test::Keys;
using quilm::test::TestProgram;
using quilm::test::Typed;

void Check(bool holds, const std::string& what) {
    quilm::fuzz::Check(holds, "list file", what);
}

// Offered name, or a name typed over the field; then a key for a failure message and Esc for
// the prompt offered again.
void Open(TestProgram& t, const std::string& name) {
    std::vector<std::string> keys;
    if (!name.empty()) keys = Keys({std::vector<std::string>(8, quilm::key::Del), Typed(name)});
    t.Keys(Keys({keys, {quilm::key::Enter, "x", quilm::key::Esc}}));
    quilm::OpenCommand(t.program);
    t.keyboard.Clear();
}

bool AnyQuote(const quilm::ListStore& lines) {
    for (int k = 1; k <= quilm::kListLines; ++k) {
        if (lines[k].find('"') != std::string::npos) return true;
    }
    return false;
}

bool Same(const quilm::ListStore& a, const quilm::ListStore& b) {
    for (int k = 1; k <= quilm::kListLines; ++k) {
        if (a[k] != b[k]) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TestProgram t;
    t.directory.Write("LIST1.QLM", std::string(reinterpret_cast<const char*>(data), size));
    t.state().Lines[1] = quilm::FitTo("before", 70);
    const quilm::ListStore before = t.state().Lines;
    Open(t, "");
    if (t.state().ListName == "new file") {
        Check(Same(t.state().Lines, before), "a failed Open changed the list");
        return 0;
    }
    const quilm::ListStore read = t.state().Lines;
    if (AnyQuote(read)) return 0;
    t.Keys(
        Keys({std::vector<std::string>(8, quilm::key::Del), Typed("BACK"), {quilm::key::Enter}}));
    quilm::SaveCommand(t.program);
    t.keyboard.Clear();
    t.state().Lines = before;
    Open(t, "BACK");
    Check(t.state().ListName == "BACK    ", "the list saved back could not be opened");
    Check(Same(t.state().Lines, read), "a list did not come back from Save and Open whole");
    return 0;
}

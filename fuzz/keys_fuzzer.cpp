// The whole program on a stream of keys: no crash, leak, hang or escaping failure, and the
// list and window always within their bounds. The directory holds a list Open finds by the
// offered name, so the keys reach reading as well as writing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_keys.h"
#include "support/fixtures.h"

namespace {

// Line k holds "line k", so an opened list differs from a new one on every line.
std::string SavedList() {
    return quilm::test::NumberedRecords(quilm::kListLines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string kList = SavedList();
    quilm::fuzz::RunProgramOnKeys(quilm::fuzz::KeysFromBytes(data, size), {{"LIST1.QLM", kList}});
    return 0;
}

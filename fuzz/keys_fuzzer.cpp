// The whole program on a stream of keys: no crash, leak, hang or escaping failure, and the
// list and window always within their bounds.
#include <cstddef>
#include <cstdint>

#include "fuzz_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quilm::fuzz::RunProgramOnKeys(quilm::fuzz::KeysFromBytes(data, size));
    return 0;
}

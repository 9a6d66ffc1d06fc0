// The whole program on a stream of keys while one file operation fails, chosen by the first
// byte: whatever the keys were doing then (saving, opening, writing the setup, printing, reading
// the setup at start), the failure is met inside the program and every rule still holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::string kList = [] {
        std::string bytes;
        for (int k = 1; k <= 99; ++k) bytes += "\"" + std::string(70, 'a' + k % 26) + "\"\r\n";
        return bytes;
    }();
    const long failOperation = data[0] % 40;  // 0: none
    quilm::fuzz::RunProgramOnKeys(quilm::fuzz::KeysFromBytes(data + 1, size - 1),
                                  {{"LIST1.QLM", kList}}, failOperation);
    return 0;
}

// Fuzz bytes as key presses, and the whole program run headless on them.
#include "fuzz_keys.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iostream>

#include "console/keys.h"
#include "support/watched_run.h"

namespace quilm::fuzz {

void Check(bool holds, const char* target, const std::string& what) {
    if (holds) return;
    std::cerr << target << ": " << what << "\n";
    std::abort();
}

// For example, the bytes 61 00 3B 00 00 02 68 69 (hex) give three keys: "a", the extended key 3B
// and a paste of "hi". Two zeros at the very end have no length byte after them and give an
// extended key with code 0.
std::vector<std::string> KeysFromBytes(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < size; ++i) {
        const char byte = static_cast<char>(data[i]);
        if (byte != '\0') {
            keys.emplace_back(1, byte);
        } else if (i + 2 < size && data[i + 1] == 0) {
            // The length is cut to the bytes that remain, so a paste never reads past the input;
            // an empty one adds no key.
            const std::size_t length = std::min<std::size_t>(data[i + 2], size - i - 3);
            const std::string pasted(reinterpret_cast<const char*>(data + i + 3), length);
            if (!pasted.empty()) keys.push_back(key::Pasted(pasted));
            i += 2 + length;
        } else if (i + 1 < size) {
            keys.push_back(key::Extended(static_cast<char>(data[++i])));
        }
    }
    return keys;
}

void RunProgramOnKeys(const std::vector<std::string>& keys,
                      const std::vector<std::pair<std::string, std::string>>& files,
                      long failOperation, const DirectoryStep& arrange,
                      const DirectoryStep& afterwards) {
    std::size_t next = 0;
    test::WatchedRun run([&]() -> std::optional<std::string> {
        if (next == keys.size()) return std::nullopt;
        return keys[next++];
    });
    for (const auto& [name, bytes] : files) run.directory.Write(name, bytes);
    if (arrange) arrange(run.directory.Path());
    // Set after `arrange` and just before Run. If Run throws, `afterwards` is not called.
    run.files.FailOperation(failOperation);
    run.Run();
    if (afterwards) afterwards(run.directory.Path());
}

}  // namespace quilm::fuzz

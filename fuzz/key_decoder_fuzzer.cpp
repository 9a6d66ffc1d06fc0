// The key decoder on any bytes with pauses anywhere: every key it gives is a key text the
// program knows, after a pause nothing is pending, and the next plain key comes through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "fuzz_keys.h"
#include "terminal/key_decoder.h"

namespace {

// One character but NUL (the first half of an extended key), 0 and a known scan code, or a
// paste of some characters.
bool IsKeyText(const std::string& keyText) {
    if (keyText.size() == 1) return keyText[0] != '\0';
    if (quilm::key::IsPaste(keyText)) return true;
    return keyText.size() == 2 && keyText[0] == '\0' &&
           quilm::key::KeyName(keyText).rfind("extended", 0) != 0;
}

void Check(bool holds, const std::string& what) {
    quilm::fuzz::Check(holds, "key decoder", what);
}

std::vector<std::string> Drain(quilm::KeyDecoder& decoder) {
    std::vector<std::string> keys;
    while (decoder.HasKey()) {
        keys.push_back(decoder.TakeKey());
        Check(IsKeyText(keys.back()),
              "gave " + quilm::key::KeyName(keys.back()) + ", which is not a key text");
    }
    return keys;
}

// The input is chunks: a length byte (its top bit: a pause follows) and that many bytes.
struct Chunk {
    std::string_view bytes;
    bool pauseAfter;
};

std::vector<Chunk> ChunksOf(const std::uint8_t* data, std::size_t size) {
    std::vector<Chunk> chunks;
    std::size_t at = 0;
    while (at < size) {
        const std::size_t length = std::min<std::size_t>(data[at] & 0x7f, size - at - 1);
        chunks.push_back(
            {{reinterpret_cast<const char*>(data + at + 1), length}, (data[at] & 0x80) != 0});
        at += 1 + length;
    }
    return chunks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quilm::KeyDecoder decoder;
    for (const Chunk& chunk : ChunksOf(data, size)) {
        decoder.Feed(chunk.bytes);
        decoder.ReadEnded();
        if (chunk.pauseAfter) {
            decoder.InputIdle();
            Check(!decoder.Pending(), "still pending after a pause");
        }
        Drain(decoder);
    }
    decoder.InputIdle();
    Drain(decoder);
    decoder.Feed(std::string_view("a"));
    const std::vector<std::string> after = Drain(decoder);
    Check(after.size() == 1 && after[0] == "a",
          "a plain key after a pause came through as [" + quilm::key::KeyNames(after) + "]");
    return 0;
}

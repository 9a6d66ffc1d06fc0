// The soak: a long run of random keys through the whole program, its state checked after every
// key, the main loop's stack depth at every command wait, and the heap for growth. The number of
// keys comes from QUILM_SOAK_KEYS (`make soak` gives a million); the suite runs a short soak.
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "random_keys.h"
#include "support/watched_run.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUILM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILM_UNDER_ASAN 1
#endif
#endif
#ifdef QUILM_UNDER_ASAN
// g++ 12 ships no allocator header; the sanitizer runtime has the function all the same.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace quilm::test {
namespace {

constexpr char kForeignMark = '~';
constexpr long kSampleEvery = 1000;

long KeysToSoak() {
    const char* text = std::getenv("QUILM_SOAK_KEYS");
    return text != nullptr ? std::max(1L, std::atol(text)) : 50000;
}

std::size_t HeapInUse() {
#ifdef QUILM_UNDER_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::string Records(const std::vector<std::string>& records) {
    std::string bytes;
    for (const auto& record : records) bytes += record + "\r\n";
    return bytes;
}

// Lists made by other means: short, long, unquoted, split at commas, holding double quotes, cut
// off early. Every line they give holds the foreign mark.
void WriteForeignLists(const TempDirectory& directory) {
    const std::string longLine = "\"~" + std::string(258, 'x') + "~tail\"";
    const std::vector<std::string> cutShort = {
        "\"~short\"", "   \"~blanks first\"", "~unquoted, ~after a comma", longLine,
        "~says \"hi\"", "\"~a,b\"", "\"~" + std::string(100, '#') + "\""};
    std::vector<std::string> tooMany(120, "\"~ row\"");
    tooMany[3] = "~one,~two,~three";
    directory.Write("FOREIGN1.QLM", Records(cutShort) + "\x1a" + Records(tooMany));
    directory.Write("FOREIGN2.QLM", Records(tooMany));
}

// Printouts only ever grow; drop them now and then so a long soak does not fill the disk.
void DropPrintouts(const TempDirectory& directory) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path(), ignored)) {
        if (entry.path().extension() == ".PRN") std::filesystem::remove(entry.path(), ignored);
    }
}

struct HeapSamples {
    std::size_t early = 0;  // the most in use in the first fifth of the soak
    std::size_t late = 0;   // the most in use in its last fifth
};

TEST(Soak, RandomKeysKeepEveryRuleAndNeitherStackNorHeapGrows) {
    const long keys = KeysToSoak();
    RandomKeys random(20261223, kForeignMark);
    HeapSamples heap;
    long given = 0;
    WatchedRun* current = nullptr;
    auto source = [&]() -> std::optional<std::string> {
        if (given == keys) return std::nullopt;
        if (given % kSampleEvery == 0) {
            const std::size_t inUse = HeapInUse();
            if (given < keys / 5) heap.early = std::max(heap.early, inUse);
            if (given >= keys - keys / 5) heap.late = std::max(heap.late, inUse);
            DropPrintouts(current->directory);
        }
        ++given;
        return random.Next();
    };
    WatchedRun run(source, kForeignMark);
    current = &run;
    WriteForeignLists(run.directory);

    long runs = 1;
    try {
        while (run.Run()) ++runs;
    } catch (const StateFault& fault) {
        FAIL() << fault.what();
    }
    EXPECT_EQ(given, keys);
    // A little slack for the allocator's own bookkeeping; a leak per key would pass it early.
    EXPECT_LE(heap.late, heap.early + 256 * 1024) << "the heap grew during the soak";
    std::cout << "soaked " << given << " keys in " << runs << " runs, "
              << run.keyboard.CommandWaits() << " command waits; heap " << heap.early << " -> "
              << heap.late << " bytes\n";
}

}  // namespace
}  // namespace quilm::test

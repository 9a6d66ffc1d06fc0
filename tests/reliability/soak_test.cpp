// The soak: a long run of random keys through the whole program, its state checked after every
// key, the main loop's stack depth at every command wait, and the heap for growth. The number of
// keys comes from QUILM_SOAK_KEYS (`make soak` gives a million; the suite runs a short soak),
// their seed from QUILM_SOAK_SEED.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "random_keys.h"
#include "support/sanitizer.h"
#include "support/watched_run.h"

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

// The same keys every time unless QUILM_SOAK_SEED asks for others.
std::uint64_t SoakSeed() {
    const char* text = std::getenv("QUILM_SOAK_SEED");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : 20261223;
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

// Lists made by other means: short, long, unquoted, split at commas, cut off early. Every line
// they give holds the foreign mark, and so does every line a Save and Open make of them. (A line
// holding a double quote would not: Save and Open split it into pieces without the mark. Such
// lines are left to the list file fuzz target.)
void WriteForeignLists(const TempDirectory& directory) {
    const std::string longLine = "~" + std::string(300, 'x') + "~tail";
    const std::vector<std::string> odd = {"\"~short\"",
                                          "   \"~blanks first\"",
                                          "~unquoted, ~after a comma",
                                          longLine,
                                          "\"~a,b\"",
                                          "\"~" + std::string(100, '#') + "\""};
    std::vector<std::string> rows(120, "\"~ row\"");
    rows[3] = "~one,~two,~three";
    directory.Write("FOREIGN1.QLM", Records(odd) + Records(rows));
    directory.Write("FOREIGN2.QLM", Records(odd) + "\x1a" + Records(rows));
}

// Printouts only ever grow, so they are dropped now and then lest a long soak fill the disk.
// A setup saved by random keys (any data path, black on black) is dropped too, so that the
// runs after it start from the defaults again and meet the lists in the soak's directory.
void TidyDirectory(const TempDirectory& directory) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path(), ignored)) {
        if (entry.path().extension() == ".PRN" || entry.path().filename() == "QUILM.CFG") {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

bool HoldsForeignLines(const ProgramState& state) {
    for (int k = 1; k <= kListLines; ++k) {
        if (state.Lines[k].find(kForeignMark) != Text::npos) return true;
    }
    return false;
}

struct HeapSamples {
    std::size_t early = 0;  // the most in use in the first fifth of the soak
    std::size_t late = 0;   // the most in use in its last fifth
};

TEST(Soak, RandomKeysKeepEveryRuleAndNeitherStackNorHeapGrows) {
    const long keys = KeysToSoak();
    RandomKeys random(SoakSeed(), kForeignMark);
    HeapSamples heap;
    long given = 0;
    long foreignSamples = 0;  // samples that found lines of the foreign lists in the list
    long failAt = 0;          // the file operation made to fail, counted from the last sample
    long failures = 0;        // file operations that did fail
    WatchedRun* current = nullptr;
    auto source = [&]() -> std::optional<std::string> {
        if (given == keys) return std::nullopt;
        if (given % kSampleEvery == 0) {
            const std::size_t inUse = HeapInUse();
            if (given < keys / 5) heap.early = std::max(heap.early, inUse);
            if (given >= keys - keys / 5) heap.late = std::max(heap.late, inUse);
            TidyDirectory(current->directory);
            if (HoldsForeignLines(current->program.state)) ++foreignSamples;
            // Now and then one of the next few file operations fails, wherever the keys are.
            if (failAt > 0 && current->files.OperationsSinceFailureSet() >= failAt) ++failures;
            failAt = (given / kSampleEvery) % 3 == 0 ? 1 + given % 7 : 0;
            current->files.FailOperation(failAt);
        }
        ++given;
        return random.Next(current->keyboard.PollingForCommand());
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
              << run.keyboard.CommandWaits() << " command waits, foreign lines in "
              << foreignSamples << " of " << keys / kSampleEvery << " samples, " << failures
              << " file operations failed; heap " << heap.early << " -> " << heap.late
              << " bytes\n";
}

}  // namespace
}  // namespace quilm::test

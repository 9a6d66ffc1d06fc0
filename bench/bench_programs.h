// The programs compared, each given the same 99 lines and driven by equivalent keys.
#pragma once

#include <string>
#include <vector>

#include "bench_steps.h"

namespace quilm::bench {

struct Program {
    ProgramScript script;
    // Writes the program's files into a fresh directory; a first run has no saved settings.
    void (*prepare)(const std::string& directory, bool firstRun);
};

// quilm at `binary` first, then the peers that are installed.
std::vector<Program> ProgramsToCompare(const std::string& binary,
                                       std::vector<std::string>& missing);

}  // namespace quilm::bench

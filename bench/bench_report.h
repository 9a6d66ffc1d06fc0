// The side-by-side table make bench prints: for each program the median with the lowest and
// highest sample, and quilm's median as a share of each peer's; the same table for the README.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "bench_steps.h"

namespace quilm::bench {

struct ProgramRuns {
    std::string name;
    std::vector<RunResult> runs;
};

// `programs` starts with quilm. With markdown, only the table, ready to paste.
void PrintReport(std::ostream& out, const std::vector<ProgramRuns>& programs, bool markdown);

}  // namespace quilm::bench

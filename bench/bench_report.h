// The table of medians that make bench prints, ready to paste into the README.
#pragma once

#include <ostream>
#include <vector>

#include "bench_steps.h"

namespace quilm::bench {

void PrintReport(std::ostream& out, const std::vector<RunResult>& quilm,
                 const std::vector<RunResult>& nano);

}  // namespace quilm::bench

// Medians, the lowest and highest samples, the share of each peer, and the machine the numbers
// come from.
#include "bench_report.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace quilm::bench {
namespace {

// While any is false the three numbers are zeros without meaning, so Cell and Ratio test it first.
struct Summary {
    double median = 0;
    double low = 0;
    double high = 0;
    bool any = false;
};

// Pools the samples of all runs before sorting: a step sampled ten times in each of 11 runs gives
// one median over 110 values, not a median of medians.
Summary SummaryOf(const std::vector<RunResult>& runs, Metric metric) {
    std::vector<double> values;
    for (const RunResult& run : runs) {
        const auto& samples = run.samples[static_cast<int>(metric)];
        values.insert(values.end(), samples.begin(), samples.end());
    }
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    // With 110 values middle is 55 and the median is the mean of values 54 and 55, counted from
    // zero; with 11 values it is value 5 alone.
    const std::size_t middle = values.size() / 2;
    const double median =
        values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back(), true};
}

std::string Fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

std::string Cell(const Summary& s, int decimals) {
    if (!s.any) return "-";
    // A single sample, or samples that all agree, print as one number without a range.
    if (s.low == s.high) return Fixed(s.median, decimals);
    return Fixed(s.median, decimals) + " (" + Fixed(s.low, decimals) + "-" +
           Fixed(s.high, decimals) + ")";
}

// Below 1 quilm needed less than the peer: medians of 120 and 480 give 0.25. A peer median of zero
// gives a dash, since nothing can be divided by it.
std::string Ratio(const Summary& ours, const Summary& theirs) {
    if (!ours.any || !theirs.any || theirs.median <= 0) return "-";
    return Fixed(ours.median / theirs.median, 2);
}

std::string CpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        // Takes the first processor's entry only; the 2 steps over the colon and the blank after
        // it.
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    }
    return "unknown";
}

}  // namespace

void PrintReport(std::ostream& out, const std::vector<ProgramRuns>& programs, bool markdown) {
    if (!markdown) {
        out << "Machine: " << ::sysconf(_SC_NPROCESSORS_ONLN) << " processors, " << CpuModel()
            << "; " << programs.front().runs.size()
            << " runs of each program in turn; median (lowest-highest).\n";
        // One note is enough however many runs missed the list, so the loop stops at the first.
        for (const RunResult& run : programs.front().runs) {
            // A run of the start-ups or of the slow line alone never opens the list in steps.
            if (run.fullListShown || run.samples[static_cast<int>(Metric::DownInsideBytes)].empty())
                continue;
            out << "Note: quilm did not show the 99-line list after Open in a run.\n";
            break;
        }
        out << "\n";
    }
    out << "| step |";
    for (const ProgramRuns& program : programs) out << " " << program.name << " |";
    for (std::size_t i = 1; i < programs.size(); ++i)
        out << " quilm / " << programs[i].name << " |";
    out << "\n|---|";
    // A column for each program and a ratio for each peer: five programs give 5 + 4 = 9 number
    // columns.
    for (std::size_t i = 0; i < 2 * programs.size() - 1; ++i) out << "---:|";
    out << "\n";
    // The rows come out in the order of the enum.
    for (int m = 0; m < kMetricCount; ++m) {
        const Metric metric = static_cast<Metric>(m);
        std::vector<Summary> summaries;
        for (const ProgramRuns& program : programs)
            summaries.push_back(SummaryOf(program.runs, metric));
        // Steps left out of this run of the bench (--start-up, --slow-line) get no row.
        if (std::none_of(summaries.begin(), summaries.end(),
                         [](const Summary& s) { return s.any; }))
            continue;
        out << "| " << MetricName(metric) << " |";
        for (const Summary& s : summaries) out << " " << Cell(s, MetricDecimals(metric)) << " |";
        for (std::size_t i = 1; i < summaries.size(); ++i)
            out << " " << Ratio(summaries.front(), summaries[i]) << " |";
        out << "\n";
    }
}

}  // namespace quilm::bench

// Medians over all runs, the ratio quilm / nano, and the machine the numbers come from.
#include "bench_report.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace quilm::bench {
namespace {

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Medians {
    double bytes;
    double milliseconds;
};

Medians MediansOf(const std::vector<RunResult>& runs, Step step) {
    std::vector<double> bytes;
    std::vector<double> milliseconds;
    for (const RunResult& run : runs) {
        for (const Measurement& m : run.samples[static_cast<int>(step)]) {
            bytes.push_back(static_cast<double>(m.bytes));
            milliseconds.push_back(m.milliseconds);
        }
    }
    return {Median(bytes), Median(milliseconds)};
}

std::string Fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

std::string Ratio(double ours, double theirs) {
    return theirs > 0 ? Fixed(ours / theirs, 2) : "-";
}

std::string CpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    }
    return "unknown";
}

}  // namespace

void PrintReport(std::ostream& out, const std::vector<RunResult>& quilm,
                 const std::vector<RunResult>& nano) {
    out << "Machine: " << ::sysconf(_SC_NPROCESSORS_ONLN) << " processors, " << CpuModel() << "; "
        << quilm.size() << " runs of each program, medians.\n";
    if (!quilm.empty() && !quilm.front().fullListShown) {
        out << "Note: quilm did not show the 99-line list after Open; its steps ran on the empty "
               "list.\n";
    }
    out << "\n| step | quilm bytes | nano bytes | ratio | quilm ms | nano ms | ratio |\n"
        << "|---|---:|---:|---:|---:|---:|---:|\n";
    for (int i = 0; i < kStepCount; ++i) {
        const Step step = static_cast<Step>(i);
        const Medians ours = MediansOf(quilm, step);
        const Medians theirs = MediansOf(nano, step);
        out << "| " << StepName(step) << " | " << Fixed(ours.bytes, 0) << " | "
            << Fixed(theirs.bytes, 0) << " | " << Ratio(ours.bytes, theirs.bytes) << " | "
            << Fixed(ours.milliseconds, 2) << " | " << Fixed(theirs.milliseconds, 2) << " | "
            << Ratio(ours.milliseconds, theirs.milliseconds) << " |\n";
    }
    std::vector<double> ourRss;
    std::vector<double> theirRss;
    for (const RunResult& run : quilm) ourRss.push_back(static_cast<double>(run.peakRssKilobytes));
    for (const RunResult& run : nano) theirRss.push_back(static_cast<double>(run.peakRssKilobytes));
    out << "| peak RSS (VmHWM, kB) | " << Fixed(Median(ourRss), 0) << " | "
        << Fixed(Median(theirRss), 0) << " | " << Ratio(Median(ourRss), Median(theirRss))
        << " | | | |\n";
}

}  // namespace quilm::bench

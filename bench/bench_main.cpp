// make bench: quilm and nano driven through the same steps on the same 99 lines, run after
// run in turn, and a table of the medians with the ratio of quilm to nano.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "bench_report.h"
#include "bench_steps.h"

namespace quilm::bench {
namespace {

std::string FreshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quilm-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The list as a list file, with a configuration whose data path is the working directory.
void PrepareQuilmDirectory(const std::string& directory) {
    std::string list;
    for (const std::string& line : BenchmarkLines()) list += "\"" + line + "\"\r\n";
    WriteFile(directory + "/BENCH.QLM", list);
    WriteFile(directory + "/QUILM.CFG",
              "15,7,15,7,0,15,0,15,2,15,3,15,7,7,\"\",\"BENCH\",\"Y\",\"Y\"\r\n");
}

void PrepareNanoDirectory(const std::string& directory) {
    std::string text;
    for (const std::string& line : BenchmarkLines()) text += line + "\n";
    WriteFile(directory + "/list.txt", text);
}

ProgramScript QuilmScript(const std::string& binary) {
    // Any key leaves the title; "o" and Enter open the default name, BENCH.
    return {"quilm", {binary}, 18, {" ", "o", "\r"}, "e", "\r", {"q", "y"}};
}

ProgramScript NanoScript(const std::string& binary) {
    return {"nano", {binary, "--ignorercfiles", "list.txt"}, 21, {}, "", "", {"\x18", "n"}};
}

}  // namespace
}  // namespace quilm::bench

int main(int argc, char** argv) {
    using namespace quilm::bench;
    // --show-bytes prints what each program wrote for the first sample of every step.
    const bool showBytes = argc > 1 && std::string(argv[1]) == "--show-bytes";
    if (showBytes) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::cerr << "usage: quilm_bench [--show-bytes] QUILM [NANO] [RUNS]\n";
        return 2;
    }
    // The programs start in directories of their own, so a relative path would not reach them.
    const ProgramScript quilm = QuilmScript(std::filesystem::absolute(argv[1]).string());
    const ProgramScript nano = NanoScript(argc > 2 ? argv[2] : "nano");
    const int runs =
        argc > 3 ? std::atoi(argv[3]) : 11;  // enough for steady medians on a shared machine
    std::vector<RunResult> quilmRuns;
    std::vector<RunResult> nanoRuns;
    for (int run = 0; run < runs; ++run) {
        const std::string quilmDirectory = FreshDirectory();
        PrepareQuilmDirectory(quilmDirectory);
        quilmRuns.push_back(RunScript(quilm, quilmDirectory, showBytes));
        if (quilmRuns.back().samples[0].front().bytes == 0) {
            std::cerr << argv[1] << " showed nothing; is it built?\n";
            return 1;
        }
        std::filesystem::remove_all(quilmDirectory);
        const std::string nanoDirectory = FreshDirectory();
        PrepareNanoDirectory(nanoDirectory);
        nanoRuns.push_back(RunScript(nano, nanoDirectory, showBytes));
        std::filesystem::remove_all(nanoDirectory);
        std::cerr << "run " << run + 1 << " of " << runs << " done\n";
    }
    PrintReport(std::cout, quilmRuns, nanoRuns);
    return 0;
}

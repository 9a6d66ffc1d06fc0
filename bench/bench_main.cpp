// make bench: quilm and its peers (nano, vim, dte, mg) driven through the same steps on the
// same 99 lines, the programs in turn in every run, and a table of the medians with the share
// of quilm's to each peer's.
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "bench_programs.h"
#include "bench_report.h"

namespace quilm::bench {
namespace {

std::string FreshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quilm-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

struct Options {
    bool showBytes = false;
    bool markdown = false;
    int runs = 11;             // enough for steady medians on a shared machine
    int slowRuns = 3;          // of the runs, those that also time 10,000 keys and a 9600-baud line
    bool startUpOnly = false;  // only the two start-ups, for a quick look at start-up costs
    bool slowLineOnly = false;  // only the two 9600-baud rows, in every run
    std::string palette = "terminal";
    std::string term;  // another TERM for quilm alone
    std::string only;  // comma-separated peers to run; all when empty
    std::string quilm;
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued = i + 1 < argc;
        if (arg == "--show-bytes")
            options.showBytes = true;
        else if (arg == "--markdown")
            options.markdown = true;
        else if (arg == "--start-up")
            options.startUpOnly = true;
        else if (arg == "--slow-line")
            options.slowLineOnly = true;
        else if (arg == "--runs" && valued)
            options.runs = std::atoi(argv[++i]);
        else if (arg == "--slow-runs" && valued)
            options.slowRuns = std::atoi(argv[++i]);
        else if (arg == "--peers" && valued)
            options.only = argv[++i];
        else if (arg == "--term" && valued)
            options.term = argv[++i];
        else if (arg == "--palette" && valued)
            options.palette = argv[++i];
        else if (options.quilm.empty() && !arg.starts_with("--"))
            options.quilm = arg;
        else
            throw std::invalid_argument(arg);
    }
    if (options.quilm.empty() || options.runs < 1) throw std::invalid_argument("QUILM");
    return options;
}

// One kind of run of one program, in a directory of its own.
template <typename Run>
void InFreshDirectory(const Program& program, Run run, bool firstRun = false) {
    const std::string directory = FreshDirectory();
    program.prepare(directory, firstRun);
    run(directory);
    std::filesystem::remove_all(directory);
}

// Inside tmux or GNU screen a terminal says it is xterm but repeats only what they pass on.
ProgramScript InMultiplexer(ProgramScript script) {
    std::erase_if(script.environment,
                  [](const std::string& v) { return v.starts_with("XTERM_VERSION="); });
    script.environment.push_back("TMUX=/tmp/tmux-bench/default,1,0");
    return script;
}

// Every step of one run of one program, each announced on stderr as it starts: a whole
// make bench takes many minutes.
void RunAll(const Program& program, const Options& options, int run, RunResult& result) {
    const ProgramScript& script = program.script;
    const auto step = [&](const char* what) {
        std::cerr << "run " << run + 1 << " of " << options.runs << ": " << script.name << ", "
                  << what << "\n";
    };
    const bool showBytes = options.showBytes && run == 0;
    const ProgramScript multiplexed = InMultiplexer(script);
    const auto slowLines = [&] {
        step("9600 baud");
        InFreshDirectory(program, [&](const std::string& d) {
            RunSlowLine(script, d, Metric::SlowLineSeconds, showBytes, result);
        });
        step("9600 baud inside tmux");
        InFreshDirectory(program, [&](const std::string& d) {
            RunSlowLine(multiplexed, d, Metric::MultiplexerSlowLineSeconds, showBytes, result);
        });
    };
    if (options.slowLineOnly) {
        slowLines();
        return;
    }
    step("start-up");
    InFreshDirectory(
        program,
        [&](const std::string& d) { RunStart(script, d, Metric::FirstRunStartUpMs, result); },
        true);
    if (options.startUpOnly) {
        InFreshDirectory(
            program, [&](const std::string& d) { RunStart(script, d, Metric::StartUpMs, result); });
        return;
    }
    step("steps");
    InFreshDirectory(program,
                     [&](const std::string& d) { RunSteps(script, d, showBytes, result); });
    step("whole session");
    InFreshDirectory(program, [&](const std::string& d) {
        RunSession(script, d, Metric::SessionBytes, result);
    });
    if (run >= options.slowRuns) return;
    step("10,000 keys and a held key");
    InFreshDirectory(program, [&](const std::string& d) { RunKeys(script, d, result); });
    step("whole session inside tmux");
    InFreshDirectory(program, [&](const std::string& d) {
        RunSession(multiplexed, d, Metric::MultiplexerSessionBytes, result);
    });
    slowLines();
}

}  // namespace
}  // namespace quilm::bench

int main(int argc, char** argv) {
    using namespace quilm::bench;
    Options options;
    try {
        options = ReadOptions(argc, argv);
    } catch (const std::invalid_argument&) {
        std::cerr << "usage: quilm_bench [--show-bytes] [--markdown] [--start-up] [--slow-line]"
                     " [--runs N] [--slow-runs N] [--palette terminal|pc] [--term TERM]"
                     " [--peers nano,vim,dte,mg] QUILM\n";
        return 2;
    }
    std::vector<std::string> missing;
    // The programs start in directories of their own, so a relative path would not reach them.
    std::vector<Program> programs =
        ProgramsToCompare(std::filesystem::absolute(options.quilm).string(), missing);
    programs.front().script.environment = {"QUILM_PALETTE=" + options.palette};
    // The bench's terminal draws repeats of any character right, as xterm itself does; every
    // program is told it runs in xterm.
    for (Program& program : programs)
        program.script.environment.push_back("XTERM_VERSION=XTerm(379)");
    if (!options.term.empty())
        programs.front().script.environment.push_back("TERM=" + options.term);
    for (const std::string& name : missing) std::cerr << name << " is not installed; left out\n";
    if (!options.only.empty()) {
        std::erase_if(programs, [&](const Program& p) {
            return p.script.name != "quilm" &&
                   ("," + options.only + ",").find("," + p.script.name + ",") == std::string::npos;
        });
    }
    std::vector<ProgramRuns> results;
    for (const Program& program : programs) results.push_back({program.script.name, {}});
    for (int run = 0; run < options.runs; ++run) {
        // Each run starts with another program, so none is always first on a cold machine.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t index = (k + static_cast<std::size_t>(run)) % programs.size();
            const Program& program = programs[index];
            RunResult result;
            RunAll(program, options, run, result);
            if (index == 0 && !options.startUpOnly && !options.slowLineOnly &&
                result.samples[0].front() == 0) {
                std::cerr << options.quilm << " showed nothing; is it built?\n";
                return 1;
            }
            results[index].runs.push_back(result);
        }
    }
    PrintReport(std::cout, results, options.markdown);
    return 0;
}

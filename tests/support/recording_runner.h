// A command runner for headless tests: runs nothing, records each command with its input, calls
// `during` (when set) as the command would run, and ends every run with the outcome it is given.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/command_runner.h"

namespace quilm::test {

class RecordingRunner final : public CommandRunner {
  public:
    struct Run {
        std::string command;
        std::string input;
    };

    CommandOutcome RunWithInput(const std::string& command, std::string_view input) override {
        runs.push_back({command, std::string(input)});
        if (during) during();
        return outcome;
    }

    std::vector<Run> runs;
    std::function<void()> during;
    CommandOutcome outcome = CommandOutcome::Done;
};

}  // namespace quilm::test

// Runs a helper program (tmux, sh) with no shell in between and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace quilm::e2e {

struct CommandResult {
    int status = -1;     // exit status, or -1 when it did not exit normally
    std::string output;  // stdout and stderr together
};

// Runs argv[0] from PATH with the given environment (NAME=value entries), stdin from /dev/null.
CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment);

}  // namespace quilm::e2e

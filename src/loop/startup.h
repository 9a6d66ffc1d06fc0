// Start-up: from the first screen to the main loop.
#pragma once

#include <filesystem>
#include <optional>

#include "console/text.h"
#include "files/list_file_name.h"

namespace quilm {

struct Program;

// What the user asked of start-up from outside the program.
struct StartRequest {
    // Read when the working directory holds no configuration file; "" for none.
    std::filesystem::path userConfigurationFile;
    // Opened as Open opens a typed name, once the main screen is drawn; its folder, when it has
    // one, takes the place of DataPath for the run.
    std::optional<GivenList> list;
};

// The whole run of the program, from start-up to Quit.
void RunProgram(Program& program, const StartRequest& request = {});

// The last steps of start-up: the initial state, the hidden cursor and the main loop, with the
// list of the request opened first when it names one.
void EnterMainLoop(Program& program, const StartRequest& request = {});

}  // namespace quilm

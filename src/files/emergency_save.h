// The list kept when the program is told to stop: written where Open finds it, never over a file.
#pragma once

#include <filesystem>

namespace quilm {

struct Program;

struct RescueOutcome {
    enum Kind {
        NothingToKeep,  // the list holds no text, or is as it was last opened or saved
        Written,        // `path` holds the list
        NoPlace,        // neither the data directory nor the working directory took the file
    } kind = NothingToKeep;
    std::filesystem::path path;
};

// When the list holds text and was changed since it was last opened or saved, writes it as a
// list file under the first free name RESCUE01.QLM to RESCUE99.QLM, in the data directory or,
// when that fails, the working directory. An existing file is never replaced, and a file that
// could not be written whole is removed again.
RescueOutcome WriteRescueFile(Program& program);

// The same, saying on stderr where the list went. The terminal front end calls it after it has
// given the terminal back on SIGHUP or SIGTERM; it waits for no key and draws nothing.
void EmergencySave(Program& program);

}  // namespace quilm

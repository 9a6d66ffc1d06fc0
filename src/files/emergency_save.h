// The list kept when the program is told to stop: where Open finds it when it can, never over a
// file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "console/text.h"

namespace quilm {

struct Program;

struct RescueOutcome {
    enum Kind {
        NothingToKeep,  // the list holds no text, or is as it was last opened or saved
        Written,        // `path` holds the list
        NoPlace,        // no directory took the file
    } kind = NothingToKeep;
    std::filesystem::path path;
    // Why each folder tried did not take the file, when none did.
    std::vector<std::string> refusals;
};

// When the list holds text and was changed since it was last opened or saved, writes it as a
// list file under the first free name RESCUE01.QLM to RESCUE99.QLM in the first directory that
// takes it: the data directory, the working directory, then the spare directories of the file
// services (the first made when missing). An existing file is never replaced, and a file that
// could not be written whole is removed again. It waits for no key and draws nothing: the
// terminal front end calls it on SIGHUP or SIGTERM before it gives the terminal back.
RescueOutcome WriteRescueFile(Program& program);

// What the user is told on stderr of the outcome, with every refusal when no folder took the
// file; "" when there was nothing to keep.
Text RescueReport(const RescueOutcome& outcome);

// WriteRescueFile, and what the user is told of it, a failure included: what a front end does
// before it gives the terminal back, which may take nothing more. Sets `lost` when lines never
// saved could not be kept.
Text RescueAndReport(Program& program, bool* lost = nullptr) noexcept;

}  // namespace quilm

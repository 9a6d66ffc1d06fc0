// The configuration file "QUILM.CFG": one line of the 18 configuration values.
#pragma once

#include <functional>

#include "setup/configuration.h"

namespace quilm {

struct Program;

inline constexpr const char* kConfigurationFileName = "QUILM.CFG";

// Reads all 18 values into the configuration, or throws FileFailure and changes nothing:
// a missing or short file, and a file holding a colour no screen can show or a number field
// that is not a numeral, all count as failures. `opened` runs right after the file is opened.
void ReadConfigurationFile(Program& program, const std::function<void()>& opened = {});

// Writes `values` as the one line of the file, or throws FileFailure and leaves the old file
// as it was. `opened` runs right after the output is opened.
void WriteConfigurationFile(Program& program, const Configuration& values,
                            const std::function<void()>& opened = {});

}  // namespace quilm

// The configuration file "QUILM.CFG": one line of the 18 configuration values.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "console/file_services.h"
#include "setup/configuration.h"

namespace quilm {

struct Program;

// The user's own configuration file: $XDG_CONFIG_HOME/quilm/QUILM.CFG, or under
// `home`/.config when that variable is empty or not an absolute path, as the XDG base
// directory rules have it; "" when neither is known.
std::filesystem::path UserConfigurationFile(std::string_view xdgConfigHome,
                                            const std::filesystem::path& home);

// The file that start-up reads and the setup screen writes: "QUILM.CFG" whenever the working
// directory holds something of that name, else `userFile` when it is there, else "QUILM.CFG".
// A damaged file is still chosen, so that a save from the setup screen mends it.
std::filesystem::path ChooseConfigurationFile(const FileServices& files,
                                              const std::filesystem::path& userFile);

// Reads all 18 values of `file`; nullopt, with nothing shown, when nothing has that name. A
// short file, a colour no screen can show or a number field that is not a numeral throws
// FileFailure, as does any other failure to read. `opened` runs right after the file is opened.
std::optional<Configuration> ReadConfigurationValues(FileServices& files,
                                                     const std::filesystem::path& file,
                                                     const std::function<void()>& opened = {});

// The values of the file ChooseConfigurationFile picks, or all 18 defaults when it cannot be
// read, as start-up has them; for work done without the screen.
Configuration ReadConfigurationOrDefaults(FileServices& files,
                                          const std::filesystem::path& userFile);

// Reads all 18 values of the file in ConfigurationFile into the configuration: false, and
// nothing changed, when there is no such file; throws FileFailure and changes nothing when it
// cannot be read whole.
bool ReadConfigurationFile(Program& program, const std::function<void()>& opened = {});

// Writes `values` as the one line of the file in ConfigurationFile, or throws FileFailure and
// leaves the old file as it was. `opened` runs right after the output is opened.
void WriteConfigurationFile(Program& program, const Configuration& values,
                            const std::function<void()>& opened = {});

}  // namespace quilm

// quilm --export and --import: a list to standard output and from standard input as text,
// without the screen, so they work in pipes and scripts. Each returns the exit status.
#pragma once

#include <filesystem>

#include "files/list_file_name.h"

namespace quilm {

// The data path comes from the configuration file the editor would read, unless the list is
// named with a folder of its own.
int ExportToStandardOutput(const GivenList& list,
                           const std::filesystem::path& userConfigurationFile);

// `replace` lets an existing list file be replaced.
int ImportFromStandardInput(const GivenList& list, bool replace,
                            const std::filesystem::path& userConfigurationFile);

}  // namespace quilm

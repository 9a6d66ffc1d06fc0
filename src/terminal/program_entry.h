// What the program's arguments ask, carried out the same way by either front end: the help,
// the version, a list as text, or the editor, with every usage problem said the same way.
#pragma once

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/print_spooler.h"
#include "loop/startup.h"
#include "terminal/palette_setting.h"

namespace quilm {

// The parts of a run that belong to one system.
struct FrontEnd {
    // Printed after the usage by --help.
    std::string helpAfterUsage;
    // The user's own configuration file, read from the environment when it is needed.
    std::function<std::filesystem::path()> userConfigurationFile;
    // Runs the editor once the arguments and the settings are known to be usable; returns the
    // exit status.
    std::function<int(const StartRequest&, const std::optional<PrintCommandChoice>&, PaletteChoice)>
        runEditor;
    // The environment as the print settings read it: Windows keeps QUILM_PRINTER for a printer
    // of its own, where POSIX makes it a print command.
    EnvironmentLookup printEnvironment = [](const char* name) { return std::getenv(name); };
};

// The exit status of the whole run for `arguments`, those after the program's name.
int RunProgramEntry(const std::vector<std::string>& arguments, const FrontEnd& frontEnd);

// What the user is told of a failure that ends the program before or outside its screen.
std::string Reason(const std::exception& failure);

// "quilm: `problem`" and the usage on standard error; the status of a bad usage.
int RefuseUsage(const std::string& problem);

}  // namespace quilm

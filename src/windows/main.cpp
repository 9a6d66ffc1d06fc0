// quilm.exe: reads its arguments, checks its console, then runs the editor.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/diagnostics.h"
#include "console/windows_utf16.h"
#include "setup/configuration_file.h"
#include "terminal/program_entry.h"
#include "windows/console_session.h"
#include "windows/run_in_console.h"
#include "windows/windows_help_text.h"

namespace {

// The arguments as the user typed them, in UTF-8 whatever the code page: Windows hands a
// program its arguments in UTF-16.
std::vector<std::string> Arguments() {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(quilm::Utf8Of(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

// %APPDATA%\quilm\QUILM.CFG, where Windows keeps a user's settings.
std::filesystem::path UserConfigurationFile() {
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    if (appData == nullptr || *appData == L'\0') return {};
    return quilm::UserConfigurationFile(quilm::Utf8Of(appData), {});
}

int RunEditorInConsole(const quilm::StartRequest& request,
                       const std::optional<quilm::PrintCommandChoice>& printCommand,
                       quilm::PaletteChoice palette) {
    if (!quilm::StandardStreamsAreConsole()) {
        std::fputs("quilm: needs a console: standard input and output must both be a console\n",
                   stderr);
        return 1;
    }
    try {
        return quilm::RunInConsole(request, printCommand, palette);
    } catch (const quilm::ConsoleUnusable& failure) {
        std::fprintf(stderr, "quilm: %s\n", failure.what());
        return 1;
    }
}

}  // namespace

int main() {
    // A list as text goes through pipes and files byte for byte, with no CR put before each LF.
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    const quilm::FrontEnd console{
        quilm::command_line::kWindowsHelpAfterUsage, UserConfigurationFile, RunEditorInConsole,
        [](const char* name) {
            return std::string_view(name) == "QUILM_PRINTER" ? nullptr : std::getenv(name);
        }};
    return quilm::RunProgramEntry(Arguments(), console);
}

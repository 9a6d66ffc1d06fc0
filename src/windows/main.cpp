// quilm.exe: reads its arguments, checks its console, then runs the editor.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/diagnostics.h"
#include "setup/configuration_file.h"
#include "terminal/program_entry.h"
#include "windows/console_session.h"
#include "windows/run_in_console.h"
#include "windows/windows_help_text.h"

namespace {

std::string Utf8Of(const wchar_t* wide) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

// The arguments as the user typed them, in UTF-8 whatever the code page: Windows hands a
// program its arguments in UTF-16.
std::vector<std::string> Arguments() {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(Utf8Of(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

// %APPDATA%\quilm\QUILM.CFG, where Windows keeps a user's settings.
std::filesystem::path UserConfigurationFile() {
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    if (appData == nullptr || *appData == L'\0') return {};
    return quilm::UserConfigurationFile(Utf8Of(appData), {});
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
    const quilm::FrontEnd console{quilm::command_line::kWindowsHelpAfterUsage,
                                  UserConfigurationFile, RunEditorInConsole};
    return quilm::RunProgramEntry(Arguments(), console);
}

// The quilm program: reads its arguments, checks its terminal, then runs the editor.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "console/diagnostics.h"
#include "files/list_file_name.h"
#include "setup/configuration_file.h"
#include "terminal/command_line_texts.h"
#include "terminal/program_entry.h"
#include "terminal/run_in_terminal.h"
#include "terminal/terminal_presenter.h"
#include "terminal/terminfo_terminal.h"

namespace {

namespace text = quilm::command_line;

// Ends as the signal would have ended the program, so a shell or a supervisor sees the
// usual status; SIGQUIT gives its status without the core dump of its default action.
int EndBySignal(const quilm::Ending& ending) {
    std::fflush(nullptr);
    if (ending.signal != SIGQUIT) {
        std::signal(ending.signal, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, ending.signal);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        raise(ending.signal);
    }
    return ending.status;
}

// The user's own configuration file, from the environment.
std::filesystem::path UserConfigurationFile() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    return quilm::UserConfigurationFile(configHome ? configHome : "", quilm::HomeDirectory());
}

int RunEditorInTerminal(const quilm::StartRequest& request,
                        const std::optional<quilm::PrintCommandChoice>& printCommand,
                        quilm::PaletteChoice palette) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs(text::kNoTerminal, stderr);
        return 1;
    }
    // The character set alone: whether the terminal takes UTF-8 and how wide a glyph is. The
    // rest of the locale would be read for nothing, as every text and number is the program's.
    std::setlocale(LC_CTYPE, "");
    // A printer behind a pipe whose reader has gone makes the write fail (a printer error the
    // user is told of) instead of killing the program with the terminal still taken.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const quilm::Ending ending = quilm::RunInTerminal(request, printCommand, palette);
        return ending.signal != 0 ? EndBySignal(ending) : ending.status;
    } catch (const quilm::TerminalUnusable& failure) {
        std::fprintf(stderr, "quilm: %s\n", quilm::EscapedForMessage(failure.what()).c_str());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) then fails with EFBIG and takes the failure
    // path of every write, instead of killing the program with the terminal taken and the list
    // lost. A print command starts with every signal at its default action again.
    std::signal(SIGXFSZ, SIG_IGN);
    const quilm::FrontEnd terminal{text::kHelpAfterUsage, UserConfigurationFile,
                                   RunEditorInTerminal};
    return quilm::RunProgramEntry(std::vector<std::string>(argv + 1, argv + argc), terminal);
}

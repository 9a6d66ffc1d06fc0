// The quilm program: checks its arguments and its terminal, then runs the editor.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "terminal/command_line_texts.h"
#include "terminal/run_in_terminal.h"
#include "terminal/terminal_presenter.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    namespace text = quilm::command_line;
    if (argc > 1) {
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            std::fputs(text::kHelp, stdout);
            return 0;
        }
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::fputs(text::kVersion, stdout);
            return 0;
        }
        std::fprintf(stderr, "quilm: unknown argument \"%s\"\n%s", argv[1], text::kUsage);
        return 2;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs(text::kNoTerminal, stderr);
        return 1;
    }
    std::setlocale(LC_ALL, "");
    // A printer behind a pipe whose reader has gone makes the write fail (a printer error the
    // user is told of) instead of killing the program with the terminal still taken.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const quilm::Ending ending = quilm::RunInTerminal();
        return ending.signal != 0 ? EndBySignal(ending) : ending.status;
    } catch (const quilm::TerminalUnusable& failure) {
        std::fprintf(stderr, "quilm: %s\n", failure.what());
        return 1;
    }
}

// The quilm program: reads its arguments, checks its terminal, then runs the editor.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "console/diagnostics.h"
#include "files/list_file_name.h"
#include "setup/configuration_file.h"
#include "terminal/command_line.h"
#include "terminal/command_line_texts.h"
#include "terminal/list_text_commands.h"
#include "terminal/run_in_terminal.h"
#include "terminal/terminal_presenter.h"
#include "terminal/terminfo_terminal.h"

namespace {

namespace text = quilm::command_line;

constexpr int kBadUsage = 2;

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

// A full disk or a closed pipe behind standard output is a failure, not a silent success.
int PrintToStandardOutput(const std::string& message) {
    std::fputs(message.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// What the user is told of a failure that ends the program before or outside its screen.
std::string Reason(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return "not enough memory";
    return failure.what();
}

// The problem may quote the arguments, which may hold any bytes.
int RefuseUsage(const std::string& problem) {
    std::fprintf(stderr, "quilm: %s\n%s", quilm::EscapedForMessage(problem).c_str(), text::kUsage);
    return kBadUsage;
}

// The user's own configuration file, from the environment.
std::filesystem::path UserConfigurationFile() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    return quilm::UserConfigurationFile(configHome ? configHome : "", quilm::HomeDirectory());
}

std::optional<quilm::GivenList> ListOrSay(const std::string& given) {
    std::optional<quilm::GivenList> list = quilm::GivenListFromUtf8(given, quilm::HomeDirectory());
    if (!list) RefuseUsage("\"" + given + "\" " + text::kNotAListName);
    return list;
}

// No terminal is needed, so these run whatever standard input and output are.
int RunListText(const quilm::CommandLine& line) {
    const std::optional<quilm::GivenList> list = ListOrSay(*line.listName);
    if (!list) return kBadUsage;
    if (line.task == quilm::Task::Export) {
        return quilm::ExportToStandardOutput(*list, UserConfigurationFile());
    }
    return quilm::ImportFromStandardInput(*list, line.force, UserConfigurationFile());
}

int RunEditor(const quilm::CommandLine& line) {
    quilm::StartRequest request;
    request.userConfigurationFile = UserConfigurationFile();
    if (line.listName) {
        request.list = ListOrSay(*line.listName);
        if (!request.list) return kBadUsage;
    }
    const quilm::PrintCommandSettings printing = quilm::ChosenPrintCommand(
        line.printCommand, [](const char* name) { return std::getenv(name); });
    if (!printing.problem.empty()) return RefuseUsage(printing.problem);
    const quilm::PaletteSetting palette = quilm::ChosenPalette(std::getenv("QUILM_PALETTE"));
    if (!palette.problem.empty()) return RefuseUsage(palette.problem);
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
        const quilm::Ending ending = quilm::RunInTerminal(request, printing.choice, palette.choice);
        return ending.signal != 0 ? EndBySignal(ending) : ending.status;
    } catch (const quilm::TerminalUnusable& failure) {
        std::fprintf(stderr, "quilm: %s\n", quilm::EscapedForMessage(failure.what()).c_str());
        return 1;
    } catch (const std::exception& failure) {
        // Whatever escapes the run failed before the program started; the terminal is back.
        std::fprintf(stderr, "quilm: cannot start: %s\n",
                     quilm::EscapedForMessage(Reason(failure)).c_str());
        return 1;
    }
}

int RunTask(const quilm::CommandLine& line) {
    switch (line.task) {
        case quilm::Task::Help:
            return PrintToStandardOutput(std::string(text::kUsage) + text::kHelpAfterUsage);
        case quilm::Task::Version:
            return PrintToStandardOutput(text::kVersion);
        case quilm::Task::Export:
        case quilm::Task::Import:
            return RunListText(line);
        case quilm::Task::Edit:
            break;
    }
    return RunEditor(line);
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) then fails with EFBIG and takes the failure
    // path of every write, instead of killing the program with the terminal taken and the list
    // lost. A print command starts with every signal at its default action again.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const quilm::ParsedCommandLine parsed =
            quilm::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (!parsed.error.empty()) return RefuseUsage(parsed.error);
        return RunTask(parsed.commandLine);
    } catch (const std::exception& failure) {
        // Too little memory, say, for --import or --export: a message and a failure, no abort.
        std::fprintf(stderr, "quilm: %s\n", quilm::EscapedForMessage(Reason(failure)).c_str());
        return 1;
    }
}

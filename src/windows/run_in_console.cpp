// Builds the console services on the Windows console, runs the program and cleans up however
// it ends.
#include "windows/run_in_console.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "console/diagnostics.h"
#include "files/emergency_save.h"
#include "shell/program.h"
#include "terminal/command_line_texts.h"
#include "windows/close_watch.h"
#include "windows/console_keyboard.h"
#include "windows/console_presenter.h"
#include "windows/console_session.h"
#include "windows/windows_printer.h"

namespace quilm {
namespace {

// A spooler that takes a second is normal; one that takes this long is not answering.
constexpr std::chrono::seconds kPrintCommandTimeout{10};

// The status of a program ended by a hang-up on Linux, which a closed console stands for.
constexpr int kClosedStatus = 129;

// The services of the program that do not draw: the clock, the files and the printer. A
// printout goes to the print command when one is chosen, to the printer port itself for
// QUILM_PRINTER=LPT1.PRN, and else to the printer QUILM_PRINTER names or the default one.
struct Services {
    Services(const std::optional<PrintCommandChoice>& printCommand, ConsoleCloseWatch& closing)
        : commands(kPrintCommandTimeout, [&closing] { closing.ThrowIfClosing(); }) {
        const char* printerName = std::getenv("QUILM_PRINTER");
        if (printCommand) {
            printer.SendPrintoutsTo(spooler.emplace(commands, *printCommand));
        } else if (!PrintsToThePort(printerName)) {
            const char* charset = std::getenv("QUILM_PRINT_CHARSET");
            printer.SendPrintoutsTo(windowsPrinter.emplace(
                printerName != nullptr ? printerName : "",
                PrintCharsetNamed(charset != nullptr ? charset : "").value_or(PrintCharset::Utf8)));
        }
    }

    SystemClock clock;
    FileServices files{".", SpareDirectoriesFromEnvironment()};
    PrinterPort printer{files};
    ShellCommandRunner commands;
    std::optional<PrintSpooler> spooler;
    std::optional<WindowsPrinter> windowsPrinter;
};

void Say(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

// The console is given back first, then the user is told what the run noted and how it ended.
int EndAfter(const std::exception_ptr& failure, Program& program, ConsoleSession& session,
             ConsoleCloseWatch& closing) {
    const std::string noted = program.state.Failures.Report();
    try {
        std::rethrow_exception(failure);
    } catch (const ConsoleClosing&) {
        const std::string rescued = RescueAndReport(program);
        session.GiveBack();
        Say(noted + rescued);
        closing.Finished();
        return kClosedStatus;
    } catch (const SizeMessageLeft&) {
        bool lost = false;
        const std::string rescued = RescueAndReport(program, &lost);
        session.GiveBack();
        Say(noted + rescued);
        return lost ? 1 : 0;
    } catch (const InputEnded&) {
        const std::string rescued = RescueAndReport(program);
        session.GiveBack();
        Say(noted + rescued + command_line::kInputEnded);
    } catch (const std::exception& error) {
        const std::string rescued = RescueAndReport(program);
        session.GiveBack();
        Say(noted + rescued +
            "quilm: stopped by an internal error: " + EscapedForMessage(error.what()) + "\n");
    }
    return 1;
}

}  // namespace

int RunInConsole(const StartRequest& request, const std::optional<PrintCommandChoice>& printCommand,
                 PaletteChoice palette) {
    ConsoleCloseWatch closing;
    ConsoleSession session(palette);
    ConsolePresenter presenter(session.Output());
    Screen screen;
    ConsoleKeyboard keyboard(session.Input(), screen, presenter, closing);
    Services services(printCommand, closing);
    Program program{Console{screen, keyboard, services.clock, services.files, services.printer},
                    ProgramState{}};
    try {
        RunProgram(program, request);
    } catch (...) {
        return EndAfter(std::current_exception(), program, session, closing);
    }
    session.GiveBack();
    Say(program.state.Failures.Report());
    return 0;
}

}  // namespace quilm

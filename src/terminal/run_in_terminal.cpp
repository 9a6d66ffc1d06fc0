// Builds the console services on the terminal, runs the program and cleans up however it ends.
#include "terminal/run_in_terminal.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "console/diagnostics.h"
#include "files/emergency_save.h"
#include "loop/startup.h"
#include "shell/program.h"
#include "terminal/command_line_texts.h"
#include "terminal/slow_operation_display.h"
#include "terminal/stop_signals.h"
#include "terminal/terminal_handover.h"
#include "terminal/terminal_keyboard.h"
#include "terminal/terminal_presenter.h"

namespace quilm {
namespace {

// A spooler that takes a second is normal; one that takes this long is not answering.
constexpr std::chrono::seconds kPrintCommandTimeout{10};

// Standard error is often the terminal itself, so this is given up on like any write to it.
void Say(const std::string& text) {
    if (!text.empty()) WriteThroughOwnOutput(STDERR_FILENO, text);
}

// An answer of the terminal still on its way is read away first, or it would reach the shell.
void CloseAfterAnswer(TerminalKeyboard& keyboard, TerminalPresenter& presenter) {
    keyboard.ReadAwayTerminalAnswer();
    presenter.Close();
}

// Gives the terminal back after the program was stopped by `failure`, keeping the list where
// the way it ended asks for that, and says what the user is to be told after the failures the
// run noted.
Ending EndAfter(const std::exception_ptr& failure, Program& program, TerminalKeyboard& keyboard,
                TerminalPresenter& presenter) {
    const Diagnostics& failures = program.state.Failures;
    try {
        std::rethrow_exception(failure);
    } catch (const LeftAtSizeMessage&) {
        // The user's own way out of a terminal too small to work in: nothing is lost on it.
        bool lost = false;
        const std::string said = RescueAndReport(program, &lost);
        CloseAfterAnswer(keyboard, presenter);
        Say(failures.Report() + said);
        return {lost ? 1 : 0, 0};
    } catch (const StopSignal& stop) {
        const bool keep = stop.signal == SIGHUP || stop.signal == SIGTERM;
        const std::string said = keep ? RescueAndReport(program) : "";
        CloseAfterAnswer(keyboard, presenter);
        Say(failures.Report() + said);
        return {128 + stop.signal, stop.signal};
    } catch (const InputEnded&) {
        // The terminal is gone, as with a hang-up: the user can no longer save.
        const std::string said = RescueAndReport(program);
        CloseAfterAnswer(keyboard, presenter);
        Say(failures.Report() + said + command_line::kInputEnded);
    } catch (const std::exception& error) {
        const std::string said = RescueAndReport(program);
        CloseAfterAnswer(keyboard, presenter);
        Say(failures.Report() + said +
            "quilm: stopped by an internal error: " + EscapedForMessage(error.what()) + "\n");
    }
    return {1, 0};
}

}  // namespace

Ending RunInTerminal(const StartRequest& request,
                     const std::optional<PrintCommandChoice>& printCommand, PaletteChoice palette) {
    SignalPipe signals;
    TerminalPresenter presenter(palette);
    Screen screen;
    TerminalKeyboard keyboard(STDIN_FILENO, screen, presenter, signals,
                              EscTimeoutFrom(std::getenv("ESCDELAY")));
    SystemClock clock;
    FileServices files(".", SpareDirectoriesFromEnvironment());
    PrinterPort printer(files);
    ShellCommandRunner commands(kPrintCommandTimeout, [&keyboard] { keyboard.TakeSignals(); });
    std::optional<PrintSpooler> spooler;
    if (printCommand) printer.SendPrintoutsTo(spooler.emplace(commands, *printCommand));
    Program program{Console{screen, keyboard, clock, files, printer}, ProgramState{}};
    // Started before the program runs, so that a thread that cannot start fails the start; gone
    // before the terminal is given back, as a rescue after a stop shows nothing.
    std::optional<SlowOperationDisplay> progress(std::in_place, files, screen, presenter, signals);
    try {
        RunProgram(program, request);
    } catch (...) {
        progress.reset();
        return EndAfter(std::current_exception(), program, keyboard, presenter);
    }
    progress.reset();
    keyboard.ReadAwayTerminalAnswer();
    // Without an alternate screen the user keeps the cleared screen Quit leaves.
    presenter.CloseShowing(screen);
    // Said once the terminal is given back, however the run ends.
    Say(program.state.Failures.Report());
    return {0, 0};
}

}  // namespace quilm

// Builds the console services on the terminal, runs the program and cleans up however it ends.
#include "terminal/run_in_terminal.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "files/emergency_save.h"
#include "loop/startup.h"
#include "shell/program.h"
#include "terminal/command_line_texts.h"
#include "terminal/stop_signals.h"
#include "terminal/terminal_keyboard.h"
#include "terminal/terminal_presenter.h"

namespace quilm {
namespace {

// The terminal is already given back here, so nothing the save does can be lost on it.
void SaveQuietly(Program& program) {
    try {
        EmergencySave(program);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quilm: emergency save failed: %s\n", failure.what());
    }
}

}  // namespace

Ending RunInTerminal(const StartRequest& request) {
    SignalPipe signals;
    TerminalPresenter presenter;
    Screen screen;
    TerminalKeyboard keyboard(STDIN_FILENO, screen, presenter, signals);
    SystemClock clock;
    FileServices files(".");
    PrinterPort printer(files);
    Program program{Console{screen, keyboard, clock, files, printer}, ProgramState{}};
    try {
        RunProgram(program, request);
        // Without an alternate screen the user keeps the cleared screen Quit leaves.
        presenter.CloseShowing(screen);
        return {0, 0};
    } catch (const StopSignal& stop) {
        presenter.Close();
        if (stop.signal == SIGHUP || stop.signal == SIGTERM) SaveQuietly(program);
        return {128 + stop.signal, stop.signal};
    } catch (const InputEnded&) {
        // The terminal is gone, as with a hang-up: the user can no longer save.
        presenter.Close();
        SaveQuietly(program);
        std::fputs(command_line::kInputEnded, stderr);
        return {1, 0};
    } catch (const std::exception& failure) {
        presenter.Close();
        SaveQuietly(program);
        std::fprintf(stderr, "quilm: stopped by an internal error: %s\n", failure.what());
        return {1, 0};
    }
}

}  // namespace quilm

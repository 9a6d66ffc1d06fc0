// Handing the terminal over and back: the one copy of the bytes and modes that leave and enter
// full-screen mode, shared by the presenter and the crash and stop handlers, and the one write
// that gives up when the terminal takes nothing (a stalled connection, a paused terminal).
#pragma once

#include <termios.h>

#include <cstddef>
#include <string_view>

#include "console/unique_fd.h"

namespace quilm {

// How long one write waits for a terminal that takes nothing before it gives up.
inline constexpr int kTerminalWriteLimitMilliseconds = 1000;

// Writes the bytes unless `fd` stops taking them for the write limit; true when all went.
// Async-signal-safe. A descriptor that blocks is non-blocking during the write, which other
// holders of the same open file would see too: a terminal is best written through OpenOwnOutput.
bool WriteAllSignalSafe(int fd, const char* bytes, std::size_t length);

// A descriptor of our own for writing to what `fd` writes to, which never blocks: a terminal
// is opened anew, so that the non-blocking flag does not reach the shell's descriptor of the
// same terminal. Otherwise, or when that fails, a duplicate of `fd`.
UniqueFd OpenOwnOutput(int fd);

// Writes `text` to what `fd` writes to, through OpenOwnOutput, and through `fd` itself when the
// process has no descriptor to spare; true when all of it went within the write limit.
bool WriteThroughOwnOutput(int fd, std::string_view text);

struct TerminalHandover {
    int inputFd = -1;        // whose modes are set
    int outputFd = -1;       // where the bytes go, one that never blocks
    std::string_view leave;  // out of full-screen mode: plain looks, the cursor shown
    std::string_view enter;  // into full-screen mode
    termios saved{};         // the modes of the start
    termios running{};       // the modes the program runs with
};

// Copied now, because a handler may neither allocate nor ask the terminal database. Until it is
// forgotten, the two calls below act on this terminal.
void KeepTerminalHandover(const TerminalHandover& handover);
void ForgetTerminalHandover();

// What becomes of keys typed at the program that it has not read when it gives the terminal back.
enum class UnreadKeys {
    Kept,     // at Quit: what is typed after the answer is typed ahead for the shell
    Dropped,  // at a stop, a crash or a suspend: they were meant for the program, and would
              // otherwise reach the shell (an Enter among them would run a line there)
};

// Async-signal-safe; both do nothing while no handover is kept. `before` goes out first, within
// the same write limit. The modes are set at once, without waiting for the output to drain:
// a terminal that takes nothing would hold the program there, and bytes already written were
// translated when they were written. Unread keys are dropped the same way, output untouched.
void GiveTerminalBack(UnreadKeys unread, std::string_view before = {});
// Without `sendEnter` only the modes are set: the caller sends the enter bytes itself, in front
// of the first frame, so that the first screen is one write.
void TakeTerminal(bool sendEnter = true);

}  // namespace quilm

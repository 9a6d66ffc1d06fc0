// The real quilm on a pseudo-terminal of our own: keys in as bytes, every byte it writes kept,
// the terminal's settings readable before and after, and signals sent from outside.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quilm::test {

struct ProgramEnd {
    int status = 0;         // as waitpid gives it
    double cpuSeconds = 0;  // user and system time the program used
};

struct PtyOptions {
    bool ignoreHangup = false;  // starts with SIGHUP ignored (nohup)
    bool ordinaryUser = false;  // runs as nobody when the suite runs as root
    std::vector<std::pair<std::string, std::string>> environment{};  // set on top of the usual
    std::vector<std::pair<int, rlim_t>>
        limits{};                // resource limits (RLIMIT_FSIZE ...) it starts with
    speed_t lineSpeed = B38400;  // the speed the terminal says it has, as a serial line would
};

class PtyProgram {
  public:
    // Starts `binary` in `directory` on a fresh 80x25 terminal with TERM=xterm-256color (and
    // neither XTERM_VERSION, TMUX nor STY) and HOME=`directory`, and waits for its first screen
    // (on a slow line its first bytes, which the screen may follow only once the line has
    // carried them).
    PtyProgram(const std::filesystem::path& binary, const std::filesystem::path& directory,
               const PtyOptions& options = {});
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    void Send(const std::string& bytes);
    // Reads what the program writes until it has been quiet for `quiet` (it waits for a key).
    void WaitUntilQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(150));
    // Reads what the program writes until `text` is among it; false when it is not within
    // `limit`.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit);
    void Signal(int number);
    // The terminal takes a new size, as a window resized does; the program is told by SIGWINCH.
    void Resize(int columns, int rows);
    // Reads to the end and waits for the program to end; nothing when it has not ended in time.
    std::optional<ProgramEnd> WaitForEnd(std::chrono::milliseconds limit);
    // Closes our side of the terminal, as when the terminal window or the connection goes.
    void HangUp();
    // From now on nothing the program writes is read, and the terminal is full already, as when
    // a connection stalls: every further byte the program writes has to wait.
    void StopReading();
    // The terminal's output stopped, as by the terminal's own flow control (a paused terminal).
    void PauseOutput();
    // Waits until the program has read every key sent; false when it has not within 10 s.
    bool KeysTaken();
    // Waits until at least `count` bytes sent are waiting in the terminal, unread by the
    // program; false when they are not within 10 s.
    bool KeysWaiting(int count);
    // The bytes sent that nobody has read; after the program's end, what the shell would get.
    int UnreadBytes() const;

    const std::string& Output() const { return output_; }
    const termios& SettingsAtStart() const { return start_; }
    termios SettingsNow() const;

  private:
    bool ReadSome(int timeoutMilliseconds);

    int master_ = -1;
    int slave_ = -1;  // kept open so the settings can still be read after the program ends
    bool reading_ = true;
    pid_t child_ = -1;
    termios start_{};
    std::string output_;
};

// The sanitizer's runtime refuses to start unless it is the first library loaded: the options
// to set beside an LD_PRELOAD shim. The sanitizer still sees every call the shim passes on.
std::string SanitizerOptionsWithAShimFirst();

// What is wrong with how the terminal was left, or "" when it was given back: the settings as
// at the start, the cursor shown, every private mode the program set (alternate screen, keypad,
// mouse) reset, plain colours last and the line-drawing set left.
std::string TerminalLeftBroken(const PtyProgram& program);

// After `written` the terminal draws letters from its line-drawing set: the set was chosen (as
// G0, or shifted in) and not left again.
bool LineDrawingSetOn(const std::string& written);

}  // namespace quilm::test

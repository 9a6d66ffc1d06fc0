// A real terminal for one test: a detached tmux server of its own running one program in an
// 80x25 pane, in a fresh working directory, with keys sent by name and the screen captured.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "e2e/captured_screen.h"
#include "support/temp_directory.h"

namespace quilm::e2e {

// A wait that ran past its deadline; the message holds the last screen.
class WaitTimedOut : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the shell prints once the program has ended, in the terminal's colours as it finds them.
inline const std::string kGivenBackMark = "[given back]";

class TerminalSession {
  public:
    TerminalSession();
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // The program's working directory; write its input files here before Start.
    test::TempDirectory& directory() { return work_; }

    // NAME=value settings for the program, in place of LANG=C.UTF-8; set them before Start.
    void SetEnvironment(std::vector<std::string> settings) { environment_ = std::move(settings); }
    // The TERM of the pane, in place of xterm-256color; set it before Start.
    void SetTerminalType(std::string type) { terminalType_ = std::move(type); }
    // Variables the program must not see, such as the TMUX that tmux sets in every pane, for a
    // program that should take the pane for the terminal it stands for; set them before Start.
    void UnsetForTheProgram(std::vector<std::string> names) { unset_ = std::move(names); }
    // The size of the pane, in place of 80x25; set it before Start.
    void SetPaneSize(int columns, int rows) {
        columns_ = columns;
        rows_ = rows;
    }
    // The tmux server's socket, for a client attached to it.
    const std::string& Socket() const { return socket_; }
    // Keeps every byte the pane's programs write to the terminal, from Start on.
    void RecordSentBytes() { recordSentBytes_ = true; }
    // The bytes written up to the shell's kGivenBackMark, once the program has ended.
    std::string SentBytes();

    // Runs the program under a small shell that notes the terminal modes before and after it
    // and its exit status, prints kGivenBackMark, then keeps the pane open for inspection.
    void Start(const std::string& program, const std::vector<std::string>& arguments = {});

    // Runs the same program again in the same pane and directory once it has ended.
    void Restart();

    // Keys by their tmux names: "Down", "NPage", "F1", "Escape", "Enter", "q".
    void Press(std::initializer_list<std::string> keys);
    void Press(const std::string& key) { Press({key}); }
    void Type(const std::string& text);  // literal text, UTF-8
    // Pastes `text` as the terminal pastes: marked as a paste when the program asked for that.
    void Paste(const std::string& text);
    void Resize(int columns, int rows);

    CapturedScreen Capture();
    // Polls the screen until `ready` holds; throws WaitTimedOut after the deadline.
    CapturedScreen WaitUntil(const std::function<bool(const CapturedScreen&)>& ready,
                             const std::string& what);
    CapturedScreen WaitForText(const std::string& text);
    CapturedScreen WaitWhileText(const std::string& text);

    // Polls until the working directory holds `name`; throws WaitTimedOut after the deadline.
    void WaitForFile(const std::string& name);

    std::string Format(const std::string& format);  // a tmux format of the pane: "#{alternate_on}"
    void Signal(int signalNumber);                  // to the program itself, not its shell
    // Waits for the program to end and returns its exit status (128 + n after signal n).
    int WaitForExit();
    // True when the terminal's termios after the program are those it found (stty -g).
    bool TermiosGivenBack();

  private:
    std::vector<std::string> EnvironmentOptions() const;
    void WaitUntilSent(const std::string& text);
    std::string Tmux(const std::vector<std::string>& arguments);
    int ProgramPid();
    // The program's pid if it is running under the pane's shell `shellPid`, or -1; never waits.
    int RunningProgramPid(const std::string& shellPid) const;
    // "after Down, Enter, typed "milk"": the last keys the test sent, or "" before any.
    std::string AfterTheKeys() const;

    test::TempDirectory scratch_;
    test::TempDirectory work_;
    std::string socket_;
    std::string programName_;
    std::string shellLine_;
    std::vector<std::string> environment_ = {"LANG=C.UTF-8"};
    std::string terminalType_ = "xterm-256color";
    std::vector<std::string> unset_;
    // What the test pressed, typed and pasted, for the message of a wait that times out.
    std::vector<std::string> sent_;
    bool recordSentBytes_ = false;
    bool started_ = false;
    int rows_ = 25;
    int columns_ = 80;
};

}  // namespace quilm::e2e

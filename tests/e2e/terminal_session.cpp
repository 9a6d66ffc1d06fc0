// The tmux server behind TerminalSession: its own socket, configuration and scratch files.
#include "e2e/terminal_session.h"

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "e2e/run_command.h"

namespace quilm::e2e {
namespace {

using namespace std::chrono_literals;

// Each wait below counts its own deadline from its start, so a test with several waits may run
// longer than this in all. The clock is looked at only between polls.
constexpr auto kDeadline = 15s;  // generous for sanitizer builds on a busy machine
constexpr auto kPollInterval = 10ms;
const char* const kSession = "e2e";

// Escape-time 0 so a lone Esc reaches the program at once; no status line so the pane is the
// whole 80x25 window; the pane stays after its shell ends. The pane's TERM is the terminal type.
std::string TmuxConfiguration(const std::string& terminalType) {
    return "set-option -s escape-time 0\n"
           "set-option -g status off\n"
           "set-option -g default-terminal " +
           terminalType +
           "\n"
           "set-option -g default-shell /bin/sh\n"
           "set-option -g remain-on-exit on\n"
           "set-option -g history-limit 0\n";
}

// Makes one shell word of any text. Inside single quotes the shell expands nothing, so only the
// quote itself needs care: it closes the word, adds an escaped quote and opens it again, and it's
// becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Of the test's own environment only PATH is taken over, so results do not depend on who runs
// them. TERM here is for the tmux client; the pane's own comes from TmuxConfiguration.
std::vector<std::string> TmuxEnvironment() {
    const char* path = std::getenv("PATH");
    return {std::string("PATH=") + (path ? path : "/usr/bin:/bin"), "LANG=C.UTF-8",
            "TERM=xterm-256color", "HOME=/tmp"};
}

// Without a newline, find gives npos and the whole text comes back.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

// The socket's path needs scratch_ to exist already, which holds because the class declares
// scratch_ before socket_. A socket in a folder of its own lets every session use the same session
// name.
TerminalSession::TerminalSession() : socket_((scratch_.Path() / "tmux").string()) {}

TerminalSession::~TerminalSession() {
    if (!started_) return;
    // The hang-up that ending the server sends may make the program write a rescue file into
    // its working directory: it is waited for, so that the directory goes with everything in it.
    int pid = -1;
    // The pid must be asked for while the server still runs. If that fails, or the program has
    // already ended, pid stays -1 and the wait below is skipped; an exception must not leave a
    // destructor.
    try {
        pid = RunningProgramPid(Format("#{pane_pid}"));
    } catch (const std::exception&) {
    }
    // Not through Tmux(), which throws on a non-zero status, as when the server never came up.
    RunCommand({"tmux", "-S", socket_, "kill-server"}, TmuxEnvironment());
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string number, name, state;
        // The stat file begins like "123 (name) S". A failed read means the process is gone, and a
        // zombie (Z) has ended and can write no more files.
        if (!(stat >> number >> name >> state) || state == "Z") break;
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Runs one tmux command line on this session's server and returns its output uncut. The arguments
// must not be empty, since the error message takes the first one.
std::string TerminalSession::Tmux(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"tmux", "-u", "-S", socket_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    CommandResult result = RunCommand(argv, TmuxEnvironment());
    if (result.status != 0) {
        throw std::runtime_error("tmux " + arguments.front() + " failed: " + result.output);
    }
    return result.output;
}

void TerminalSession::Start(const std::string& program, const std::vector<std::string>& arguments) {
    const std::string probe = scratch_.Path().string() + "/";
    std::string shell = "stty -g > " + Quoted(probe + "stty.before") + ";";
    // These names go in unquoted, so each must be a plain shell variable name.
    for (const std::string& name : unset_) shell += " unset " + name + ";";
    shell += ' ';
    shell += Quoted(program);
    for (const std::string& argument : arguments) {
        shell += ' ';
        shell += Quoted(argument);
    }
    // $? has to be saved straight after the program, because the next command would overwrite it.
    shell += "; echo $? > ";
    shell += Quoted(probe + "status.part");
    shell += "; stty -g > ";
    shell += Quoted(probe + "stty.after");
    shell += "; printf %s ";
    shell += Quoted(kGivenBackMark);
    // The rename comes last and makes exit.status appear in one step with its content complete.
    // Whoever sees that file can therefore rely on stty.after being written and the mark being
    // printed.
    shell += "; mv ";
    shell += Quoted(probe + "status.part");
    shell += ' ';
    shell += Quoted(probe + "exit.status");
    // The sleep takes the shell's place under the same pid and keeps the pane alive for up to an
    // hour.
    shell += "; exec sleep 3600";
    shellLine_ = shell;
    // The kernel keeps the first 15 bytes of a program's name.
    programName_ = std::filesystem::path(program).filename().string().substr(0, 15);
    // Set before the first tmux call, so that the destructor also ends a server left by a Start
    // that threw halfway.
    started_ = true;
    scratch_.Write("tmux.conf", TmuxConfiguration(terminalType_));
    // tmux reads the -f file only when the server starts, which this first command brings about,
    // so the file must be written before it.
    std::vector<std::string> command = {"-f",          (scratch_.Path() / "tmux.conf").string(),
                                        "new-session", "-d",
                                        "-s",          kSession,
                                        "-x",          std::to_string(columns_),
                                        "-y",          std::to_string(rows_),
                                        "-c",          work_.Path().string()};
    for (const std::string& option : EnvironmentOptions()) command.push_back(option);
    command.push_back(shell);
    // In the same call, so that the pipe is there before the program writes anything.
    if (recordSentBytes_) {
        // A lone ";" argument separates two tmux commands within one call; -O pipes what the pane
        // puts out.
        for (const char* part : {";", "pipe-pane", "-O", "-t", kSession}) command.push_back(part);
        command.push_back("cat > " + Quoted(probe + "sent"));
    }
    Tmux(command);
}

// Needs RecordSentBytes before Start, as nothing else writes the `sent` file.
std::string TerminalSession::SentBytes() {
    WaitUntilSent(kGivenBackMark);
    return scratch_.Read("sent");
}

// Reads the whole file anew on each poll, so a text that arrives in two pieces is still found.
void TerminalSession::WaitUntilSent(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (scratch_.Read("sent").find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw WaitTimedOut("\"" + text + "\" to be sent to the terminal");
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Start and Restart both pass these, so a second run gets the same environment as the first.
std::vector<std::string> TerminalSession::EnvironmentOptions() const {
    // A folder that does not exist, so no configuration of the machine's is read, and the
    // folders a rescue falls back on kept in the scratch folder, so that a hang-up at the end of
    // a test leaves nothing behind; a setting of the test comes later and wins.
    std::vector<std::string> options = {
        "-e", "XDG_CONFIG_HOME=" + (scratch_.Path() / "config").string(),
        "-e", "XDG_STATE_HOME=" + (scratch_.Path() / "state").string(),
        "-e", "TMPDIR=" + scratch_.Path().string()};
    for (const std::string& setting : environment_) {
        options.push_back("-e");
        options.push_back(setting);
    }
    return options;
}

// The old result files go first; otherwise WaitForExit would return the earlier run's status at
// once. -k is needed because the closing sleep still occupies the pane. Start must have run, since
// it builds shellLine_.
void TerminalSession::Restart() {
    for (const char* name : {"exit.status", "stty.before", "stty.after"}) {
        std::filesystem::remove(scratch_.Path() / name);
    }
    std::vector<std::string> arguments = {"respawn-pane", "-k", "-t",
                                          kSession,       "-c", work_.Path().string()};
    for (const std::string& option : EnvironmentOptions()) arguments.push_back(option);
    arguments.push_back(shellLine_);
    Tmux(arguments);
}

void TerminalSession::Press(std::initializer_list<std::string> keys) {
    std::vector<std::string> arguments = {"send-keys", "-t", kSession};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    sent_.insert(sent_.end(), keys.begin(), keys.end());
    Tmux(arguments);
}

void TerminalSession::Type(const std::string& text) {
    sent_.push_back("typed \"" + text + "\"");
    // With -l the text "Enter" is typed as five letters instead of being taken for the key.
    Tmux({"send-keys", "-t", kSession, "-l", text});
}

// The text goes through a tmux buffer: -p adds the paste marks if the program asked for them, and
// -d drops the buffer afterwards. Only the size is noted, which keeps timeout messages short.
void TerminalSession::Paste(const std::string& text) {
    sent_.push_back("a paste of " + std::to_string(text.size()) + " bytes");
    Tmux({"set-buffer", "-b", "e2e", text});
    Tmux({"paste-buffer", "-p", "-d", "-b", "e2e", "-t", kSession});
}

void TerminalSession::Resize(int columns, int rows) {
    Tmux({"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y",
          std::to_string(rows)});
    // Changed only once tmux has accepted the size, since Tmux() throws otherwise; Capture parses
    // the screen by these two numbers.
    columns_ = columns;
    rows_ = rows;
}

CapturedScreen TerminalSession::Capture() {
    // -e keeps the colour sequences and -N the trailing blanks, so cells at the end of a row are
    // not lost.
    return CapturedScreen::Parse(Tmux({"capture-pane", "-p", "-e", "-N", "-t", kSession}), rows_,
                                 columns_);
}

std::string TerminalSession::AfterTheKeys() const {
    constexpr std::size_t kShown = 12;
    if (sent_.empty()) return "";
    std::string keys;
    // With 15 entries first is 3, so the text is "..., " and entries 3 to 14. A whole Type or
    // Paste counts as one entry.
    const std::size_t first = sent_.size() > kShown ? sent_.size() - kShown : 0;
    if (first > 0) keys = "..., ";
    for (std::size_t i = first; i < sent_.size(); ++i) keys += (i > first ? ", " : "") + sent_[i];
    return " after " + keys;
}

CapturedScreen TerminalSession::WaitUntil(const std::function<bool(const CapturedScreen&)>& ready,
                                          const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    for (;;) {
        CapturedScreen screen = Capture();
        // Checked before the deadline, so there is at least one look and a screen that is ready on
        // the last poll still counts. The caller gets the very screen that passed.
        if (ready(screen)) return screen;
        if (std::chrono::steady_clock::now() > deadline) {
            throw WaitTimedOut("timed out waiting for " + what + AfterTheKeys() +
                               "; the screen:\n" + screen.Dump());
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

CapturedScreen TerminalSession::WaitForText(const std::string& text) {
    return WaitUntil([&](const CapturedScreen& s) { return s.Contains(text); }, "\"" + text + "\"");
}

// Returns at once if the text has not appeared yet, so wait for it to show before waiting for it
// to go.
CapturedScreen TerminalSession::WaitWhileText(const std::string& text) {
    return WaitUntil([&](const CapturedScreen& s) { return !s.Contains(text); },
                     "\"" + text + "\" to go");
}

std::string TerminalSession::Format(const std::string& format) {
    return FirstLine(Tmux({"display-message", "-p", "-t", kSession, format}));
}

// Searches /proc for a process with both the right parent and the right name; the parent alone
// would also match the shell's stty. Entries without a readable stat file are passed over.
int TerminalSession::RunningProgramPid(const std::string& shellPid) const {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state, parent;
        // The name is in parentheses and holds no blank for the programs run here.
        if (stat >> pid >> name >> state >> parent && parent == shellPid &&
            name == "(" + programName_ + ")" && state != "Z") {
            return std::stoi(pid);
        }
    }
    return -1;
}

// Polls because Start can return before the shell has launched the program. Once the program has
// ended this runs to the deadline and throws, and so does Signal.
int TerminalSession::ProgramPid() {
    const std::string shellPid = Format("#{pane_pid}");
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const int pid = RunningProgramPid(shellPid); pid > 0) return pid;
        std::this_thread::sleep_for(kPollInterval);
    }
    throw WaitTimedOut("the program never started");
}

void TerminalSession::Signal(int signalNumber) {
    ::kill(ProgramPid(), signalNumber);
}

// Waits for the file to exist, which does not tell that its writer has finished.
void TerminalSession::WaitForFile(const std::string& name) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!work_.Exists(name)) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw WaitTimedOut("the file " + name + "; the screen:\n" + Capture().Dump());
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

int TerminalSession::WaitForExit() {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!scratch_.Exists("exit.status")) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw WaitTimedOut("the program to end" + AfterTheKeys() + "; the screen:\n" +
                               Capture().Dump());
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // stoi stops at the newline that echo wrote after the number.
    return std::stoi(scratch_.Read("exit.status"));
}

// Call it after WaitForExit, when both files are complete. The check for empty keeps two empty
// readings from passing as equal.
bool TerminalSession::TermiosGivenBack() {
    return !scratch_.Read("stty.before").empty() &&
           scratch_.Read("stty.before") == scratch_.Read("stty.after");
}

}  // namespace quilm::e2e

// The test's own cupsd and the listener behind its queues; every wait has a deadline.
#include "e2e/private_spooler.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "e2e/run_command.h"

// POSIX leaves this declaration to the program; StartCupsd passes the test's own environment on
// through it.
extern char** environ;

namespace quilm::e2e {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
constexpr auto kDeadline = 15s;  // generous for a busy machine; a run takes a fraction of it

// The time left as a timeout for poll. Rounding up turns 0.4 ms into 1, so poll does not return
// before the deadline, and a deadline already past gives 0, because poll takes a negative timeout
// as no limit at all.
int MillisecondsLeft(SteadyClock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until `fd` has something to read; false at the deadline.
bool WaitReadable(int fd, SteadyClock::time_point deadline) {
    // A signal can interrupt poll, so the timeout is worked out afresh on each pass; reusing the
    // first one would push the deadline back with every interruption.
    for (;;) {
        pollfd watched{fd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, MillisecondsLeft(deadline));
        // A hang-up or a socket error also counts as ready; the accept or read that follows then
        // finds out which it was.
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

}  // namespace

// Binds to port 0, so the kernel picks a free port, and getsockname reads back which one. As the
// socket listens from here on, a printer connection made before ReceiveJob is called waits in the
// backlog.
JobListener::JobListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // The destructor does not run for an object whose constructor throws, so the descriptor
        // must be closed here.
        if (fd_ >= 0) ::close(fd_);
        throw std::runtime_error("cannot listen on a loopback port");
    }
    port_ = ntohs(address.sin_port);
}

JobListener::~JobListener() {
    ::close(fd_);
}

// A single deadline covers the wait for the connection and all the reads, so a job that trickles
// in cannot stretch it. The sender marks the end of the job by closing the connection; there is no
// length to go by.
std::string JobListener::ReceiveJob() {
    const auto deadline = SteadyClock::now() + kDeadline;
    if (!WaitReadable(fd_, deadline)) throw std::runtime_error("no job came to the printer");
    // The accepted socket does not inherit close-on-exec from the listening one, so it is asked
    // for again; programs started later must not hold the connection.
    const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) throw std::runtime_error("accepting the job failed");
    std::string job;
    char buffer[4096];
    for (;;) {
        if (!WaitReadable(connection, deadline)) {
            ::close(connection);
            throw std::runtime_error("the job did not end; it began: " + job.substr(0, 200));
        }
        const ssize_t got = ::read(connection, buffer, sizeof buffer);
        if (got > 0) {
            job.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            // Only an interrupted read is tried again; the end of the stream or another error
            // finishes the job with what has arrived.
            break;
        }
    }
    ::close(connection);
    return job;
}

namespace {

// Lays out what cupsd needs below `root`. The paths are absolute and lie inside that folder, so
// nothing of the system's own spooler is used, and the folders are made first because the files go
// into them.
void WriteConfiguration(const test::TempDirectory& root) {
    const std::string r = root.Path().string();
    for (const char* folder : {"conf", "spool", "cache", "state", "tmp", "log"}) {
        std::filesystem::create_directory(root.Path() / folder);
    }
    // One local socket and nothing else: no port, no browsing, no web pages.
    root.Write("conf/cupsd.conf", "Listen " + r +
                                      "/cups.sock\n"
                                      "Browsing No\n"
                                      "BrowseLocalProtocols none\n"
                                      "WebInterface No\n"
                                      "DefaultAuthType None\n"
                                      "LogLevel warn\n"
                                      "<Policy default>\n"
                                      "<Limit All>\n"
                                      "Order allow,deny\n"
                                      "Allow all\n"
                                      "</Limit>\n"
                                      "</Policy>\n"
                                      "<Location />\n"
                                      "Order allow,deny\n"
                                      "Allow all\n"
                                      "</Location>\n");
    // CUPS reads the locations of its files from this second file, not from cupsd.conf.
    root.Write("conf/cups-files.conf", "ServerRoot " + r +
                                           "/conf\n"
                                           "RequestRoot " +
                                           r +
                                           "/spool\n"
                                           "CacheDir " +
                                           r +
                                           "/cache\n"
                                           "StateDir " +
                                           r +
                                           "/state\n"
                                           "TempDir " +
                                           r +
                                           "/tmp\n"
                                           "ErrorLog " +
                                           r +
                                           "/log/error_log\n"
                                           "AccessLog " +
                                           r +
                                           "/log/access_log\n"
                                           "PageLog " +
                                           r +
                                           "/log/page_log\n"
                                           "Printcap " +
                                           r + "/printcap\n");
    // Run as root, cupsd runs its backends as an ordinary user, who must reach the spool.
    std::filesystem::permissions(
        root.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                         std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                         std::filesystem::perms::others_exec);
}

// Returns the pid of cupsd itself: setpriv replaces itself by exec, and -f keeps cupsd in the
// foreground, so the process started here is the one to signal and reap. WriteConfiguration must
// have run, as the output file lies in its log folder.
pid_t StartCupsd(const test::TempDirectory& root) {
    const std::string conf = (root.Path() / "conf").string();
    const std::string output = (root.Path() / "log/cupsd.out").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT, 0644);
    // The actions run in the order they are added: descriptor 1 must already be the log file when
    // 2 becomes a copy of it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // A test that is killed takes its cupsd with it: setpriv asks for a SIGTERM when the test
    // goes, and the request outlives the exec of cupsd.
    std::vector<std::string> argv = {
        QUILM_SETPRIV,        "--pdeathsig", "TERM",
        QUILM_CUPSD,          "-f",          "-c",
        conf + "/cupsd.conf", "-s",          conf + "/cups-files.conf"};
    // These pointers lead into the strings of `argv`, which must stay unchanged until the spawn;
    // the null pointer ends the list.
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error instead of setting errno. Success only means that setpriv was
    // started; if cupsd then cannot run, WaitUntilAnswering sees the process end.
    if (failed != 0) throw std::runtime_error(std::string("cannot start ") + QUILM_CUPSD);
    return pid;
}

}  // namespace

// When the wait fails, the destructor will not run, so the catch block stops cupsd before `root_`
// is destroyed and its folder goes.
PrivateSpooler::PrivateSpooler() {
    WriteConfiguration(root_);
    pid_ = StartCupsd(root_);
    try {
        WaitUntilAnswering();
    } catch (...) {
        Stop();
        throw;
    }
}

PrivateSpooler::~PrivateSpooler() {
    Stop();
}

// May be called again, or after cupsd has already been reaped: pid_ is then -1 and nothing
// happens. The guard matters, since kill with -1 would signal every process the user may signal.
void PrivateSpooler::Stop() noexcept {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = SteadyClock::now() + kDeadline;
    // waitpid gives 0 only while the child still runs; its pid, once reaped, or an error ends the
    // loop.
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (SteadyClock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    pid_ = -1;
}

// CUPS takes a value that starts with a slash as the path of a local socket, not as a host name.
std::string PrivateSpooler::ServerSetting() const {
    return "CUPS_SERVER=" + (root_.Path() / "cups.sock").string();
}

// `argv` must not be empty, as its first element names the tool in the error. A tool cut off by
// timeout ends with status 124 and so throws like one that failed by itself.
void PrivateSpooler::Administer(const std::vector<std::string>& argv) {
    // timeout(1) bounds a tool that would wait for a spooler that no longer answers.
    std::vector<std::string> bounded = {"timeout", "15"};
    bounded.insert(bounded.end(), argv.begin(), argv.end());
    const CommandResult result = RunCommand(bounded, {ServerSetting(), "PATH=/usr/bin:/bin"});
    if (result.status != 0) {
        throw std::runtime_error(argv[0] + " failed: " + result.output + "\nthe spooler's log:\n" +
                                 root_.Read("log/error_log"));
    }
}

// Each pass first looks whether cupsd has ended, so a configuration it refuses is reported at once
// with its logs and not after the whole deadline.
void PrivateSpooler::WaitUntilAnswering() {
    const auto deadline = SteadyClock::now() + kDeadline;
    for (;;) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The child has just been reaped and its pid may be given to another process, so Stop
            // must not signal it.
            pid_ = -1;
            throw std::runtime_error("cupsd ended at once: " + root_.Read("log/cupsd.out") +
                                     root_.Read("log/error_log"));
        }
        // The socket file alone does not show that requests are served, so lpstat has to confirm
        // it, and its answer must match to the letter, newline included.
        if (root_.Exists("cups.sock")) {
            const CommandResult answer = RunCommand({"timeout", "15", QUILM_LPSTAT, "-r"},
                                                    {ServerSetting(), "PATH=/usr/bin:/bin"});
            if (answer.status == 0 && answer.output == "scheduler is running\n") return;
        }
        if (SteadyClock::now() > deadline) throw std::runtime_error("cupsd does not answer");
        std::this_thread::sleep_for(5ms);
    }
}

void PrivateSpooler::AddRawQueue(const std::string& name, int port) {
    // A raw queue has no model: lpadmin's "-m raw" is that, with a warning that it is old.
    Administer({QUILM_LPADMIN, "-p", name, "-E", "-v", "socket://127.0.0.1:" + std::to_string(port),
                "-m", "raw"});
}

// The queue must have been added before; for an unknown name cupsreject fails and Administer
// throws.
void PrivateSpooler::RejectJobs(const std::string& name) {
    Administer({QUILM_CUPSREJECT, name});
}

}  // namespace quilm::e2e

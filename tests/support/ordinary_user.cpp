// A child process that drops root before it runs a check, and reports through a pipe.
#include "support/ordinary_user.h"

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>

namespace quilm::test {
namespace {

// Runs a check without root's rights in a forked child and carries its text back through a pipe.
// AsOrdinaryUser forks, RunChild drops root and writes the result, and ReadReport collects it
// until the pipe closes or this deadline passes. The fork matters because giving up root cannot be
// undone, and the test process must keep it.
constexpr auto kDeadline = std::chrono::seconds(30);

[[noreturn]] void RunChild(int report, const std::function<std::string()>& check) {
    std::string found;
    try {
        found = BecomeOrdinaryUser() ? check() : "could not become an ordinary user";
    } catch (const std::exception& failure) {
        found = std::string("the check threw: ") + failure.what();
    } catch (...) {
        found = "the check threw";
    }
    // write may take only part of the text, so the loop goes on from what was accepted.
    for (std::size_t done = 0; done < found.size();) {
        const ssize_t put = ::write(report, found.data() + done, found.size() - done);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    ::_exit(0);
}

// Everything the child writes, until it closes the pipe or the deadline passes.
bool ReadReport(int report, std::string& found) {
    // One end time for the whole report, so a child that keeps writing small pieces cannot extend
    // it.
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{report, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the clock decides.
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t got = ::read(report, buffer, sizeof buffer);
        if (got <= 0) return true;
        found.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

// The groups first, while the right to change them is still there.
bool BecomeOrdinaryUser() {
    if (::geteuid() != 0) return true;
    const UserIds user = OrdinaryUser();
    // The user id goes last because setgroups and setgid need root; the closing setuid(0) must
    // fail, which proves root cannot be regained.
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0 &&
           ::setuid(0) != 0;
}

UserIds OrdinaryUser() {
    if (::geteuid() != 0) return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) return {65534, 65534};
    return {nobody->pw_uid, nobody->pw_gid};
}

std::string AsOrdinaryUser(const std::function<std::string()>& check) {
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe for the child";
    const pid_t child = ::fork();
    if (child < 0) return "no child process";
    if (child == 0) {
        ::close(pipe[0]);
        RunChild(pipe[1], check);
    }
    ::close(pipe[1]);
    std::string found;
    // Read before waitpid: a child with a report larger than the pipe holds would block in write
    // and never exit.
    const bool answered = ReadReport(pipe[0], found);
    ::close(pipe[0]);
    // Without the kill, waitpid would wait on a child that is still hanging.
    if (!answered) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Tested before the signal, since the SIGKILL sent above would otherwise be reported as the
    // check's own death.
    if (!answered) return "the check gave no answer within 30 seconds";
    if (WIFSIGNALED(status)) return "the check died of signal " + std::to_string(WTERMSIG(status));
    return found;
}

void HandOver(const std::filesystem::path& path, UserIds user) {
    ::lchown(path.c_str(), user.uid, user.gid);
    // symlink_status looks at the link itself, so a link to a directory changes owner but the tree
    // behind it is not walked.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path))) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        ::lchown(entry.path().c_str(), user.uid, user.gid);
}

}  // namespace quilm::test

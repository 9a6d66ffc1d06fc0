// Forked children for tests.
#include "support/child_process.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace quilm::test {
namespace {

const passwd& Nobody() {
    static const passwd* entry = getpwnam("nobody");
    if (entry == nullptr) throw std::runtime_error("there is no user nobody");
    return *entry;
}

bool DropRoot() {
    if (geteuid() != 0) return true;
    const gid_t group = OrdinaryGroupId();
    return setgroups(1, &group) == 0 && setgid(group) == 0 && setuid(OrdinaryUserId()) == 0 &&
           geteuid() != 0;
}

}  // namespace

int RunInChild(const std::function<int()>& work, unsigned limitSeconds) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        alarm(limitSeconds);
        _exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunAsOrdinaryUser(const std::function<int()>& work, unsigned limitSeconds) {
    if (geteuid() == 0) Nobody();  // looked up here, where a failure can still be thrown
    return RunInChild([&work] { return DropRoot() ? work() : 125; }, limitSeconds);
}

uid_t OrdinaryUserId() {
    return geteuid() == 0 ? Nobody().pw_uid : geteuid();
}

gid_t OrdinaryGroupId() {
    return geteuid() == 0 ? Nobody().pw_gid : getegid();
}

}  // namespace quilm::test

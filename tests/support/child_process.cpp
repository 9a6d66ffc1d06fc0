// Forked children for tests.
#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace quilm::test {

// Forks, runs the work in the child under an alarm, and blocks the parent until the child's ending
// can be turned into one number.
int RunInChild(const std::function<int()>& work, unsigned limitSeconds) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        alarm(limitSeconds);
        // _exit skips the exit handlers and stream buffers inherited from the test process.
        _exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quilm::test

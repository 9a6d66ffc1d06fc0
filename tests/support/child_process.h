// Work done in a child process: with a deadline, as an ordinary user, or both.
#pragma once

#include <sys/types.h>

#include <functional>

namespace quilm::test {

// Runs `work` in a forked child, killed when it takes longer than `limitSeconds`; its exit
// status, or -1 when it was killed.
int RunInChild(const std::function<int()>& work, unsigned limitSeconds = 20);

// The same as the ordinary user "nobody" when the suite runs as root (as in CI), so that what
// the system refuses an ordinary user is refused in the test too. The child exits 125 when it
// cannot drop root.
int RunAsOrdinaryUser(const std::function<int()>& work, unsigned limitSeconds = 20);

// Who RunAsOrdinaryUser runs as: nobody under root, otherwise the user running the suite.
uid_t OrdinaryUserId();
gid_t OrdinaryGroupId();

}  // namespace quilm::test

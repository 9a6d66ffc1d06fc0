// Work done in a child process with a deadline.
#pragma once

#include <functional>

namespace quilm::test {

// Runs `work` in a forked child, killed when it takes longer than `limitSeconds`; its exit
// status, or -1 when it was killed.
int RunInChild(const std::function<int()>& work, unsigned limitSeconds = 20);

}  // namespace quilm::test

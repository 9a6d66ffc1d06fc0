// Filling a pseudo-terminal through a descriptor of its own that never blocks.
#include "support/stalled_terminal.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace quilm::test {

void FillTerminal(int terminalFd) {
    char name[PATH_MAX];
    if (ttyname_r(terminalFd, name, sizeof name) != 0) throw std::runtime_error("not a terminal");
    const int own = open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (own < 0) throw std::runtime_error("cannot open the terminal again");
    // The system moves bytes on between the two ends a little later, making room again: it is
    // full once it has stayed without room for a while.
    const std::string block(4096, 'x');
    pollfd room{own, POLLOUT, 0};
    for (int round = 0; round < 1000 && poll(&room, 1, 200) > 0; ++round) {
        for (std::size_t size = block.size(); size > 0; size /= 2) {
            while (write(own, block.data(), size) > 0) {
            }
        }
    }
    close(own);
}

}  // namespace quilm::test

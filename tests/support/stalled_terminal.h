// A terminal that takes nothing more: what stands between its two ends filled up, as when the
// far end stops reading (a stalled connection).
#pragma once

namespace quilm::test {

// Writes to the terminal of `terminalFd` (either end's terminal device) until it takes no
// more; the far end must not be read meanwhile. The descriptor's own flags are left as they are.
void FillTerminal(int terminalFd);

}  // namespace quilm::test

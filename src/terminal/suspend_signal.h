// A stop from outside (SIGTSTP, from kill or a job-control shell) gives the terminal back while
// the program is stopped, and takes it again with a whole redraw when it is continued.
#pragma once

namespace quilm {

// The handler gives back and takes again the terminal of the kept handover
// (terminal/terminal_handover.h).
void ArmSuspendRestore();
void DisarmSuspendRestore();

// Until `milliseconds` from now the handler gives nothing back: an answer of the terminal may
// still be on its way, which would reach the shell while the program is stopped. It passes the
// stop on to the key wait instead (SignalPipe::Received::suspended), which reads the answer
// away and then stops through SuspendNow, outside the handler.
void DeferSuspendsFor(int milliseconds);
// Stops the program now, as the stop from outside would have, and defers no later stop.
void SuspendNow();

}  // namespace quilm

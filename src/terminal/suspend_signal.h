// A stop from outside (SIGTSTP, from kill or a job-control shell) gives the terminal back while
// the program is stopped, and takes it again with a whole redraw when it is continued.
#pragma once

namespace quilm {

// The handler gives back and takes again the terminal of the kept handover
// (terminal/terminal_handover.h).
void ArmSuspendRestore();
void DisarmSuspendRestore();

}  // namespace quilm

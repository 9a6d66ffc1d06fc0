// On a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE) the terminal is given back before the
// signal takes its default course, so the user is not left in a dead full-screen terminal.
#pragma once

namespace quilm {

// The handler gives back the terminal of the kept handover (terminal/terminal_handover.h).
void ArmFatalSignalRestore();
void DisarmFatalSignalRestore();

}  // namespace quilm

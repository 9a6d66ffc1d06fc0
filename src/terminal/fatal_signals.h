// On a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE) the terminal is given back before the
// signal takes its default course, so the user is not left in a dead full-screen terminal.
#pragma once

#include <termios.h>

#include <string_view>

namespace quilm {

// `restoreBytes` (written as they are) and `saved` (the terminal modes of the start) are copied
// now, because a handler may neither allocate nor ask the terminal database.
void ArmFatalSignalRestore(std::string_view restoreBytes, const termios& saved);
void DisarmFatalSignalRestore();

}  // namespace quilm

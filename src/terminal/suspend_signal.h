// A stop from outside (SIGTSTP, from kill or a job-control shell) gives the terminal back while
// the program is stopped, and takes it again with a whole redraw when it is continued.
#pragma once

#include <termios.h>

#include <string_view>

namespace quilm {

// The strings and modes are copied now, because the handler may neither allocate nor ask the
// terminal database. `leave` undoes full-screen mode and `enter` sets it up again; `saved` are
// the modes of the start, `running` those the program runs with.
void ArmSuspendRestore(std::string_view leave, std::string_view enter, const termios& saved,
                       const termios& running);
void DisarmSuspendRestore();

}  // namespace quilm

// The emergency save: not built yet, it saves nothing.
#include "files/emergency_save.h"

namespace quilm {

void EmergencySave(Program&) {}

}  // namespace quilm

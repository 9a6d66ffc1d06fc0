// The one key read that the program keeps: the main loop's, the questions' and the field's.
#include "shell/program.h"

namespace quilm {

const Text& Program::ReadKey() {
    state.KeyPressed = WaitForKey(console.keyboard);
    return state.KeyPressed;
}

const Text& Program::ReadKeyOrPaste() {
    state.KeyPressed = WaitForKeyOrPaste(console.keyboard);
    return state.KeyPressed;
}

}  // namespace quilm

// The dispatch table of the command letters.
#include "shell/command_table.h"

#include <array>
#include <cctype>

namespace quilm {
namespace {

struct CommandKey {
    char letter;  // upper case; the lower case answers too
    Command command;
};

// A letter whose command is not built yet has no entry and so does nothing.
constexpr std::array<CommandKey, 0> kCommands = {{}};

}  // namespace

Command FindCommand(const Text& keyText) {
    if (keyText.size() != 1) return nullptr;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(keyText[0])));
    for (const CommandKey& entry : kCommands) {
        if (entry.letter == letter) return entry.command;
    }
    return nullptr;
}

}  // namespace quilm

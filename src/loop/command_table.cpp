// The dispatch table of the command letters.
#include <array>
#include <cctype>

#include "loop/main_loop.h"
#include "shell/entry_point.h"

namespace quilm {
namespace {

struct CommandKey {
    char letter;  // upper case; the lower case answers too
    Command command;
};

// The letters highlighted on the menu bar; Setup answers to "T" because "S" is Save.
constexpr std::array<CommandKey, 12> kCommands = {{
    {'N', NewCommand},
    {'O', OpenCommand},
    {'E', EditCommand},
    {'I', InsertCommand},
    {'D', DeleteCommand},
    {'M', MoveCommand},
    {'C', CopyCommand},
    {'B', BlankCommand},
    {'P', PrintCommand},
    {'S', SaveCommand},
    {'T', SetupCommand},
    {'Q', QuitCommand},
}};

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

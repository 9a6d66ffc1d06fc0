// Random keys for the soak.
#include "random_keys.h"

#include <array>

#include "console/keys.h"
#include "support/scripted_keyboard.h"

namespace quilm::test {
namespace {

// Whole commands that random single keys would seldom complete: saving and opening the
// offered name (so saved lists come back), opening the foreign lists, answering questions.
const std::array<std::vector<std::string>, 8> kMacros = {{
    {"s", key::Enter},
    {"o", key::Enter},
    Keys({{"o"}, std::vector<std::string>(8, key::Del), Typed("FOREIGN1"), {key::Enter}}),
    Keys({{"o"}, std::vector<std::string>(8, key::Del), Typed("FOREIGN2"), {key::Enter}}),
    {"d", "y"},
    {"b", "y"},
    Keys({{"m"}, Typed("7"), {key::Enter}, Typed("40"), {key::Enter}}),
    Keys({{"e"}, Typed("soaked \"text\""), {key::Enter}}),
}};

const std::string kCommandLetters = "neidmcbpstoNEIDMCBPSTO";
namespace scan = key::scan;
// Every key the program knows, F2 and F10, which it ignores, and two scan codes of no key.
const std::array<char, 15> kScanCodes = {
    scan::Up,  scan::Down, scan::PgUp, scan::PgDn, scan::Left, scan::Right, scan::Home, scan::End,
    scan::Ins, scan::Del,  scan::F1,   scan::F2,   scan::F10,  'w',         'u'};

}  // namespace

RandomKeys::RandomKeys(std::uint64_t seed, char foreignMark)
    : random_(seed), foreignMark_(foreignMark) {}

std::string RandomKeys::Next(bool atCommandWait) {
    if (atCommandWait && queued_.empty() && random_() % 30 == 0) QueueMacro();
    if (!queued_.empty()) {
        std::string key = queued_.front();
        queued_.pop_front();
        return key;
    }
    return OneKey();
}

void RandomKeys::QueueMacro() {
    const auto& macro = kMacros[random_() % kMacros.size()];
    queued_.insert(queued_.end(), macro.begin(), macro.end());
}

std::string RandomKeys::OneKey() {
    const unsigned roll = random_() % 1000;
    if (roll < 300) return key::Extended(kScanCodes[random_() % kScanCodes.size()]);
    if (roll < 320) return key::Extended(static_cast<char>(random_() % 256));
    if (roll < 500) return std::string(1, kCommandLetters[random_() % kCommandLetters.size()]);
    if (roll < 503) return random_() % 2 ? "q" : "Q";
    if (roll < 600) return key::Enter;
    if (roll < 680) return key::Esc;
    if (roll < 710) return key::Backspace;
    if (roll < 750) return std::string(1, "yYnN"[random_() % 4]);
    if (roll < 800) return std::string(1, static_cast<char>('0' + random_() % 10));
    if (roll < 810) return Paste();
    char typed = static_cast<char>(roll < 990 ? 32 + random_() % 95 : 1 + random_() % 255);
    if (typed == foreignMark_) typed = '"';
    return std::string(1, typed);
}

// Pasted lines of letters, answers and controls, as a user would paste a list anywhere.
std::string RandomKeys::Paste() {
    static const std::string kPasted = "apples\nnew potatoes\r\nyams\tq\x1b\"Y";
    std::string pasted;
    const unsigned length = 1 + random_() % 80;
    for (unsigned i = 0; i < length; ++i) pasted += kPasted[random_() % kPasted.size()];
    return key::Pasted(pasted);
}

}  // namespace quilm::test

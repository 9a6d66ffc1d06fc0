// The escape sequences that terminals send for the extended keys, and the keys they stand for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilm {

// ESC [ params final. Shift and Ctrl (ESC [1;5A) give the plain key, Alt (ESC [1;3A) and a key
// without a name here give key::Other; nullopt for what is no key (replies, reports).
std::optional<std::string> CsiKey(std::string_view params, unsigned char final);
// ESC O params final: cursor keys, F1-F4 and the keypad in application mode.
std::optional<std::string> Ss3Key(std::string_view params, unsigned char final);
// ESC [ [ final: F1-F5 of the Linux console.
std::string ConsoleFunctionKey(unsigned char final);

}  // namespace quilm

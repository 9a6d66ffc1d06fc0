// UTF-8, the program's text outside code page 437, and UTF-16, Windows' own, in either direction.
#pragma once

#include <string>

namespace quilm {

std::wstring WideOf(const std::string& utf8);
std::string Utf8Of(const std::wstring& wide);

}  // namespace quilm

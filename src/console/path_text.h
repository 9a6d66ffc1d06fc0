// Paths and the UTF-8 that names and messages are in, the same way on every system: POSIX keeps
// a name's bytes as they are, Windows holds names in UTF-16, which a plain string() would turn
// into the C runtime's code page instead of UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quilm {

// `path` as UTF-8, for a message or a comparison of names.
inline std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The path that the UTF-8 `text` names.
inline std::filesystem::path PathOfUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace quilm

// Where names lead on POSIX: the home directory from $HOME or the user database, names that
// differ by case, and every drive letter at the working directory.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "files/list_file_name.h"

namespace quilm {

std::filesystem::path DriveRoot(char, const std::filesystem::path& workingDirectory) {
    return workingDirectory;
}

bool NamesCanBeDevices() {
    return false;
}

bool NamesDifferByCase() {
    return true;
}

std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 &&
        result != nullptr && result->pw_dir != nullptr) {
        return result->pw_dir;
    }
    return {};
}

}  // namespace quilm

// Where names lead on Windows: the home directory from %USERPROFILE%, read in UTF-16 so that
// any name survives, names the same in either case, and the drive letters but A: at the real
// drives.
#include <cstdlib>

#include "files/list_file_name.h"

namespace quilm {

std::filesystem::path DriveRoot(char drive, const std::filesystem::path& workingDirectory) {
    if (drive == 'A') return workingDirectory;
    return std::filesystem::path(std::string{drive, ':', '\\'});
}

bool NamesCanBeDevices() {
    return true;
}

bool NamesDifferByCase() {
    return false;
}

std::filesystem::path HomeDirectory() {
    if (const wchar_t* home = ::_wgetenv(L"USERPROFILE"); home != nullptr && *home != L'\0')
        return home;
    return {};
}

}  // namespace quilm

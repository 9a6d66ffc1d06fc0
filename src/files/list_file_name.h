// List file names: DataPath + name + ".QLM" in capitals, and where such a name lies on this system.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "console/file_services.h"
#include "console/text.h"
#include "shell/program_state.h"

namespace quilm {

// The longest name that Open and Save take: the width of their field.
inline constexpr int kListNameWidth = 8;

// A list name given outside the program (in UTF-8, on the command line) as Open's field would
// hold it: 1 to 8 characters that can be typed, the first not a blank, trailing blanks dropped;
// nothing when it cannot be one.
std::optional<Text> ListNameFromUtf8(std::string_view utf8);

// A list named outside the program as a shell hands it over: "shop1", "SHOP1.QLM", the
// "shop1.qlm" of tab completion, "lists/shop1" or "/home/me/shop1.qlm".
struct GivenList {
    Text name;  // as Open's field would hold it, without the extension
    // The folder part, which stands for DataPath; "" when the name has none.
    std::filesystem::path folder;

    friend bool operator==(const GivenList&, const GivenList&) = default;
};

// A trailing ".QLM" in any case is the extension; what follows the last "/" must be a list name
// (ListNameFromUtf8), and what comes before it is the folder, "~/" at its start standing for
// `home`. Nothing when the name part cannot be a list name.
std::optional<GivenList> GivenListFromUtf8(std::string_view utf8,
                                           const std::filesystem::path& home);

// DataPath + the field text without its trailing blanks + ".QLM", letters a to z in capitals.
Text ListFileName(const Text& dataPath, const Text& fieldName);

// Where a host path is taken from.
enum class PathAnchor {
    WorkingDirectory,  // a drive letter and colon, or a plain relative name
    Root,              // "/" (or "\") at the start
    Home,              // "~/" at the start
};

struct HostPath {
    PathAnchor anchor = PathAnchor::WorkingDirectory;
    std::filesystem::path relative;  // below the anchor, "/" separated
    char drive = 0;                  // the drive letter given, in capitals; 0 for none

    friend bool operator==(const HostPath&, const HostPath&) = default;
};

// The drive-and-path form mapped onto this system: "A:" stands for the working directory,
// backslashes separate directories, "/" and "~/" begin absolute and home paths, and the code
// page 437 characters become the UTF-8 of the system's names.
HostPath MapListFileName(const Text& listFileName);

// Below `base`, each component that does not exist as written is replaced by an existing one
// whose name differs only in the case of a to z; the rest is kept as written. Where names do
// not differ by case (NamesDifferByCase), each existing component takes the folder's own
// spelling of it.
std::filesystem::path MatchExistingCase(const std::filesystem::path& base,
                                        const std::filesystem::path& relative);

// The full path of a list file: anchored, and matched against the directory for case.
std::filesystem::path LocateListFile(const Text& listFileName,
                                     const std::filesystem::path& workingDirectory,
                                     const std::filesystem::path& homeDirectory);

// The full path of list `name` (a field text) in `dataPath`, from the working directory of
// `files`.
std::filesystem::path ListFilePath(const FileServices& files, const Text& dataPath,
                                   const Text& name);

// Where list files are: a folder named with the list from outside wins over DataPath.
struct ListPlace {
    Text dataPath;
    std::filesystem::path folder;  // "" when none was named
};

// What Open, Save and the rescue use: ProgramState's ListFolder, else its DataPath.
ListPlace ListPlaceOf(const ProgramState& state);

// The full path of list `name` (a field text) in `place`; in a folder only the name is put in
// capitals and matched for case, the folder is taken as written.
std::filesystem::path ListFilePath(const FileServices& files, const ListPlace& place,
                                   const Text& name);

// Where the root of drive `drive` (a capital letter) lies. A:, the default data path's drive,
// is the working directory everywhere; so is every drive on POSIX, which has none. On Windows
// the other letters are the real drives.
std::filesystem::path DriveRoot(char drive, const std::filesystem::path& workingDirectory);

// Whether `name` (a field text) is one of the names Windows keeps for its devices: CON, PRN,
// AUX, NUL, COM1 to COM9 and LPT1 to LPT9, in either case, whatever follows a dot.
bool IsWindowsDeviceName(const Text& name);

// Whether a list's name can open a device instead of a file: on Windows (IsWindowsDeviceName),
// where Open, Save and --import refuse such a name; not on POSIX.
bool NamesCanBeDevices();

// Whether the file system tells names apart by case: on POSIX it does, on Windows it does not.
bool NamesDifferByCase();

// The home directory of the user ($HOME; %USERPROFILE% on Windows), or "" when it is not known.
std::filesystem::path HomeDirectory();

}  // namespace quilm

// List file names and their mapping onto a file system whose names are case-sensitive.
#include "files/list_file_name.h"

#include <optional>
#include <system_error>
#include <vector>

#include "console/cp437.h"
#include "console/path_text.h"

namespace quilm {
namespace {

namespace fs = std::filesystem;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

// Below its anchor, in the UTF-8 that names on this system are in (é is not the byte 130).
fs::path HostNameOf(const Text& text) {
    const auto first = text.find_first_not_of('/');
    return PathOfUtf8(ToUtf8(first == Text::npos ? Text() : text.substr(first)));
}

// "a/./b" is "a/b"; the short form is the one a message should name.
fs::path WithoutCurrentDirectoryParts(const fs::path& path) {
    fs::path result;
    for (const fs::path& part : path) {
        if (part != ".") result /= part;
    }
    return result;
}

bool ExistsAsWritten(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// The name in `directory` that differs from `name` only in case; the first in byte order
// when there are several, so the choice does not depend on the directory's order.
std::optional<std::string> FindCaseVariant(const fs::path& directory, const std::string& name) {
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    if (error) return std::nullopt;
    std::optional<std::string> found;
    for (const fs::directory_entry& entry : entries) {
        const std::string candidate = PathText(entry.path().filename());
        if (SameIgnoringCase(candidate, name) && (!found || candidate < *found)) found = candidate;
    }
    return found;
}

constexpr std::string_view kExtension = ".QLM";

bool EndsWithExtension(std::string_view name) {
    if (name.size() <= kExtension.size()) return false;  // ".qlm" alone is a name
    const std::string_view end = name.substr(name.size() - kExtension.size());
    return SameIgnoringCase(std::string(end), std::string(kExtension));
}

// "~" and "~/..." lead from the home directory, as the shell would have made them.
fs::path FolderOf(std::string_view folder, const fs::path& home) {
    if (!home.empty() && (folder == "~" || folder.starts_with("~/"))) {
        const fs::path below = PathOfUtf8(folder.substr(1)).relative_path();
        return below.empty() ? home : home / below;
    }
    return folder.empty() ? fs::path("/") : PathOfUtf8(folder);
}

// Windows opens the device of such a name in any folder, whatever follows its first dot.
void RefuseDeviceName(const Text& name) {
    if (NamesCanBeDevices() && IsWindowsDeviceName(name))
        throw FileFailure(ToUtf8(TrimRight(name)) + " is the name of a device on this system");
}

}  // namespace

bool IsWindowsDeviceName(const Text& name) {
    std::string base = TrimRight(name.substr(0, name.find('.')));
    for (char& c : base) c = UpperAscii(c);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    const bool numbered = base.size() == 4 && base[3] >= '1' && base[3] <= '9';
    return numbered && (base.starts_with("COM") || base.starts_with("LPT"));
}

std::optional<GivenList> GivenListFromUtf8(std::string_view utf8, const fs::path& home) {
    const std::size_t slash = utf8.rfind('/');
    std::string_view name = slash == std::string_view::npos ? utf8 : utf8.substr(slash + 1);
    if (EndsWithExtension(name)) name.remove_suffix(kExtension.size());
    const std::optional<Text> listName = ListNameFromUtf8(name);
    if (!listName) return std::nullopt;
    if (slash == std::string_view::npos) return GivenList{*listName, {}};
    return GivenList{*listName, FolderOf(utf8.substr(0, slash), home)};
}

std::optional<Text> ListNameFromUtf8(std::string_view utf8) {
    Text name;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> c = DecodeUtf8(utf8, pos);
        const std::optional<std::uint8_t> code = c ? TypedByteOf(*c) : std::nullopt;
        if (!code) return std::nullopt;
        name += static_cast<char>(*code);
    }
    name = TrimRight(name);
    if (name.empty() || name.size() > kListNameWidth || name[0] == ' ') return std::nullopt;
    return name;
}

Text ListFileName(const Text& dataPath, const Text& fieldName) {
    Text name = dataPath + TrimRight(fieldName) + ".QLM";
    for (char& c : name) c = UpperAscii(c);
    return name;
}

HostPath MapListFileName(const Text& listFileName) {
    Text name = listFileName;
    char drive = 0;
    if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':') {
        drive = UpperAscii(name[0]);
        name.erase(0, 2);
    }
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    // Below a drive's root, so "A:\" and "A:" name the same place.
    if (drive != 0) return {PathAnchor::WorkingDirectory, HostNameOf(name), drive};
    if (name.rfind("~/", 0) == 0) return {PathAnchor::Home, HostNameOf(name.substr(1))};
    if (!name.empty() && name[0] == '/') return {PathAnchor::Root, HostNameOf(name)};
    return {PathAnchor::WorkingDirectory, PathOfUtf8(ToUtf8(name))};
}

fs::path MatchExistingCase(const fs::path& base, const fs::path& relative) {
    fs::path current = base;
    bool matching = true;
    for (const fs::path& part : relative) {
        const std::string name = PathText(part);
        if (matching && !name.empty() && name != "." && name != "..") {
            const bool asWritten = ExistsAsWritten(current / part);
            // Where names differ by case, a name that exists as written is that one; where
            // they do not, it is the folder's own spelling of it.
            if (!asWritten || !NamesDifferByCase()) {
                if (const auto variant = FindCaseVariant(current, name)) {
                    current /= PathOfUtf8(*variant);
                    continue;
                }
                matching = asWritten;  // nothing below a missing directory can exist
            }
        }
        current /= part;
    }
    return current;
}

fs::path LocateListFile(const Text& listFileName, const fs::path& workingDirectory,
                        const fs::path& homeDirectory) {
    const HostPath host = MapListFileName(listFileName);
    std::error_code error;
    const fs::path working = fs::absolute(workingDirectory, error);
    fs::path base;
    switch (host.anchor) {
        case PathAnchor::WorkingDirectory:
            base = host.drive != 0 ? DriveRoot(host.drive, working) : working;
            break;
        case PathAnchor::Root:
            base = "/";
            break;
        // Without a known home the name stays below the working directory and fails there.
        case PathAnchor::Home:
            base = homeDirectory.empty() ? working / "~" : homeDirectory;
            break;
    }
    return WithoutCurrentDirectoryParts(MatchExistingCase(base, host.relative));
}

fs::path ListFilePath(const FileServices& files, const Text& dataPath, const Text& name) {
    RefuseDeviceName(name);
    return LocateListFile(ListFileName(dataPath, name), files.WorkingDirectory(), HomeDirectory());
}

ListPlace ListPlaceOf(const ProgramState& state) {
    return {state.Config.DataPath, state.ListFolder};
}

fs::path ListFilePath(const FileServices& files, const ListPlace& place, const Text& name) {
    if (place.folder.empty()) return ListFilePath(files, place.dataPath, name);
    RefuseDeviceName(name);
    std::error_code error;
    const fs::path folder = fs::absolute(files.WorkingDirectory() / place.folder, error);
    // Whatever the name holds ("/", "A:", "~/"), it stays inside the folder.
    const HostPath host = MapListFileName(ListFileName(Text(), name));
    return WithoutCurrentDirectoryParts(MatchExistingCase(folder, host.relative));
}

}  // namespace quilm

// The planted-name rules, and the walk that applies them to every link on the way to a name.
#include "console/planted_names.h"

#include <sys/stat.h>

namespace quilm {
namespace {

// As many links as the kernel follows for one name; a name that needs more is refused.
constexpr int kMostLinksFollowed = 40;

bool IsSticky(const NameStatus& name) {
    return (name.folderMode & S_ISVTX) != 0;
}

// `linksLeft` is shared by the whole walk, so that links leading to links cannot make it long.
bool PassesPlantedLink(const std::filesystem::path& path, uid_t user, int& linksLeft) {
    std::filesystem::path at = path.is_absolute() ? path.root_path() : ".";
    for (const std::filesystem::path& part : path.relative_path()) {
        if (part.empty() || part == ".") continue;
        const std::filesystem::path next = at / part;
        struct stat entry {};
        if (::lstat(next.c_str(), &entry) != 0) return false;  // nothing more to follow
        if (S_ISLNK(entry.st_mode)) {
            struct stat folder {};
            if (linksLeft-- == 0 || ::stat(at.c_str(), &folder) != 0) return true;
            NameStatus link;
            link.kind = NameStatus::Kind::Link;
            link.owner = entry.st_uid;
            link.folderOwner = folder.st_uid;
            link.folderMode = folder.st_mode;
            if (IsPlanted(link, user)) return true;
            std::error_code error;
            const std::filesystem::path target = std::filesystem::read_symlink(next, error);
            if (error ||
                PassesPlantedLink(target.is_absolute() ? target : at / target, user, linksLeft)) {
                return true;
            }
        }
        at = next;
    }
    return false;
}

}  // namespace

bool IsPlanted(const NameStatus& name, uid_t user) {
    if (!IsSticky(name) || name.owner == user || name.owner == name.folderOwner) return false;
    if (name.kind == NameStatus::Kind::Link) return true;
    return name.kind != NameStatus::Kind::Missing && (name.folderMode & S_IWOTH) != 0;
}

bool PassesPlantedLink(const std::filesystem::path& path, uid_t user) {
    int linksLeft = kMostLinksFollowed;
    return PassesPlantedLink(path, user, linksLeft);
}

bool MayBeReplaced(const NameStatus& name, uid_t user) {
    // Root may replace any file in a sticky folder.
    const bool guarded =
        IsSticky(name) && user != 0 && name.owner != user && name.folderOwner != user;
    return name.folderWritable && name.links == 1 && !guarded;
}

}  // namespace quilm

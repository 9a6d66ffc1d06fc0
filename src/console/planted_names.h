// The rules for names someone else may have put in a shared folder to catch a write: a link or
// a file in a sticky folder that belongs neither to the user nor to the folder's owner.
#pragma once

#include <filesystem>

#include "console/owner_types.h"

namespace quilm {

// A name as it stands before a write: the entry itself (a link is not followed) and the folder
// that holds it.
struct NameStatus {
    enum class Kind { Missing, RegularFile, Link, Other } kind = Kind::Missing;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;  // type and permission bits, as stat gives them
    nlink_t links = 0;
    uid_t folderOwner = 0;
    mode_t folderMode = 0;
    bool folderWritable = false;  // the user may make files there
};

// Whether `name` may have been put there to catch a write: in a sticky folder, a link, or in a
// sticky folder anyone may write into, a file (or pipe), that belongs neither to `user` nor to the
// folder's owner. The kernel refuses to follow such a link (fs.protected_symlinks) or to open
// such a file for creating (fs.protected_regular), but either setting may be off.
bool IsPlanted(const NameStatus& name, uid_t user);

// Whether a link on the way to `path`, its last name included, is one IsPlanted refuses, and
// so are the links the name a link leads to passes: the kernel's own check
// (fs.protected_symlinks) looks at every link it follows, and it may be off. A name that needs
// more links than the kernel follows counts as planted.
bool PassesPlantedLink(const std::filesystem::path& path, uid_t user);

// Whether a new file renamed over `name` can take its place: its folder takes new files, no other
// name shares it, and a sticky folder lets `user` replace it.
bool MayBeReplaced(const NameStatus& name, uid_t user);

}  // namespace quilm

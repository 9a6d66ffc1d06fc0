// The planted-name rules on Windows, which has no sticky folders: no name is planted there,
// and a file may be replaced wherever its folder takes new files and no other name shares it.
#include "console/planted_names.h"

namespace quilm {

bool IsPlanted(const NameStatus&, uid_t) {
    return false;
}

bool PassesPlantedLink(const std::filesystem::path&, uid_t) {
    return false;
}

bool MayBeReplaced(const NameStatus& name, uid_t) {
    return name.folderWritable && name.links == 1;
}

}  // namespace quilm

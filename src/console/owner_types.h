// The owner, group and link-count types of a file's status. POSIX has them; Windows, whose
// files have no owners of this kind, gets the same names so that the file layer keeps one
// interface.
#pragma once

#include <sys/types.h>

#if defined(_WIN32)
using uid_t = unsigned int;
using gid_t = unsigned int;
using nlink_t = unsigned int;
#endif

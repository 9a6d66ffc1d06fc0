// Checks that need a user without the superuser's rights, run as one even when the suite runs
// as root: in a child process that gives up root for the user nobody.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace quilm::test {

struct UserIds {
    uid_t uid;
    gid_t gid;
};

// nobody when this process is root, otherwise the user running it.
UserIds OrdinaryUser();

// Gives up root for good for OrdinaryUser(), in a child process; false when that failed.
bool BecomeOrdinaryUser();

// Runs `check` in a child process as OrdinaryUser() and gives back what it returned ("" when all
// was well), or what became of a child that did not return: a signal, or no answer within
// 30 seconds. gtest's assertions do not reach back from the child, so the check reports in text.
std::string AsOrdinaryUser(const std::function<std::string()>& check);

// Gives `path` and everything below it to `user`, so a check run as that user can work there.
void HandOver(const std::filesystem::path& path, UserIds user);

}  // namespace quilm::test

// Per-test working directories.
#include "support/temp_directory.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quilm::test {

// Makes a uniquely named directory under the system's temporary path and deletes it with the
// object. mkdtemp replaces the X's in the string itself, so the pattern holds the real path
// afterwards.
TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quilm-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // A test may have taken away its own rights to the directory; without them the removal would
    // fail. Errors go to a code because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDirectory::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    // A stream that failed to open is at its end at once, hence the "" for a missing file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempDirectory::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool TempDirectory::Exists(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}

}  // namespace quilm::test

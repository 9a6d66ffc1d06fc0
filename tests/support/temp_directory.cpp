// Per-test working directories.
#include "support/temp_directory.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace quilm::test {

// A new name the test alone uses, for the user alone, made the same way on every system.
TempDirectory::TempDirectory() {
    // Gives each test a directory of its own under the system's temporary directory and moves
    // whole files in and out of it as bytes. The constructor claims a new directory or throws, and
    // the destructor removes the one named by path_. File names given to the other methods are
    // joined to that path.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate = std::filesystem::temp_directory_path() /
                               ("quilm-test-" + std::to_string(random() % 1000000000));
        // False means the name is already taken, so another number is tried; other errors throw.
        if (!std::filesystem::create_directory(candidate)) continue;
        std::filesystem::permissions(candidate, std::filesystem::perms::owner_all);
        path_ = candidate;
        return;
    }
    throw std::runtime_error("no free name for a test directory");
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // A test may have taken rights away from the directory; the owner needs them back for
    // remove_all to empty it. Errors go to `ignored` because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    // Binary mode keeps CR LF as two bytes on Windows too.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TempDirectory::Read(const std::string& name) const {
    return ReadFileBytes(path_ / name);
}

void TempDirectory::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool TempDirectory::Exists(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}

}  // namespace quilm::test

// A fresh directory for one test, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

namespace quilm::test {

// A whole file as bytes; a missing file reads as "".
std::string ReadFileBytes(const std::filesystem::path& path);

class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Whole files as bytes; a missing file reads as "".
    std::string Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;
    bool Exists(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

}  // namespace quilm::test

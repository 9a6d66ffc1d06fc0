// Failures that a box on the screen cannot explain, kept to be said on standard error once the
// terminal is given back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quilm {

// User-given bytes made safe to show: control characters (C0, DEL and C1) and bytes that are
// not UTF-8 become octal escapes such as \033, so a name cannot drive the terminal.
std::string EscapedForMessage(std::string_view bytes);

// "file: failure", or the failure alone when it names the file already.
std::string AboutFile(const std::filesystem::path& file, std::string_view failure);

class Diagnostics {
  public:
    // Keeps "quilm: `what`: `reason`", the reason escaped. Past a hundred lines only the number
    // of further failures is kept, so a long session that keeps failing stays small.
    void Add(std::string_view what, std::string_view reason);
    // Every line kept, each ended by a line feed; "" when nothing failed.
    std::string Report() const;

  private:
    std::vector<std::string> lines_;
    int more_ = 0;
};

}  // namespace quilm

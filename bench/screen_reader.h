// What a program's output shows, read back through libvterm: for telling when the list is on
// the screen of a slow terminal line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace quilm::bench {

class ScreenReader {
  public:
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    void Feed(std::string_view bytes);
    // Every one of `texts` stands somewhere on a row of the screen.
    bool ShowsAll(const std::vector<std::string>& texts) const;

  private:
    std::string Row(int row) const;  // its ASCII characters, others as '?'

    VTerm* vterm_;
    VTermScreen* screen_;
};

}  // namespace quilm::bench

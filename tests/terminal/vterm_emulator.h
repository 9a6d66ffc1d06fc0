// An independent terminal for checking the frame encoder: libvterm, fed the bytes the program
// sends, read back cell by cell as the colours and attributes a terminal would show.
#pragma once

#include <string_view>

#include "terminal/rendition.h"

struct VTerm;
struct VTermScreen;

namespace quilm::test {

struct EmulatedCell {
    char32_t character = ' ';
    Rendition rendition;
};

class VtermEmulator {
  public:
    VtermEmulator(int rows, int columns, bool utf8);
    ~VtermEmulator();
    VtermEmulator(const VtermEmulator&) = delete;
    VtermEmulator& operator=(const VtermEmulator&) = delete;

    void Feed(std::string_view bytes);
    EmulatedCell At(int row, int column) const;  // both from 0
    int CursorRow() const;
    int CursorColumn() const;

  private:
    VTerm* vterm_;
    VTermScreen* screen_;
};

}  // namespace quilm::test

// A tiny terminal for tests: it understands exactly the sequences the frame encoder sends and
// fails the test at anything else, so what it shows is what a real terminal would.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "terminal/rendition.h"

namespace quilm::test {

struct VtCell {
    char32_t character = ' ';
    bool lineDrawing = false;  // character is a letter of the line-drawing set
    Rendition rendition;
    friend bool operator==(const VtCell&, const VtCell&) = default;
};

class VtScreen {
  public:
    // A terminal of `rows` rows, at most kRows.
    explicit VtScreen(int rows = kRows) : rows_(rows), bottom_(rows - 1) {}
    // Bytes as a terminal with `rows` rows receives them; false (and `error`) at anything unknown.
    bool Feed(std::string_view bytes);
    const VtCell& At(int row, int column) const { return cells_[row][column]; }
    int Row() const { return row_; }
    int Column() const { return column_; }
    bool CursorShown() const { return cursorShown_; }
    const std::string& Error() const { return error_; }

    static constexpr int kRows = kScreenRows;
    static constexpr int kColumns = kScreenColumns;

  private:
    bool Escape(std::string_view bytes, std::size_t& at);
    bool Csi(std::string_view params, char final);
    bool Sgr(std::string_view params);
    void Print(char32_t character);
    void LineFeed();
    void ReverseIndex();
    void ScrollRegion(int from, int to, int by);
    bool Fail(std::string why);

    std::array<std::array<VtCell, kColumns>, kRows> cells_{};
    int rows_;
    int row_ = 0;
    int column_ = 0;
    bool pendingWrap_ = false;
    int top_ = 0;
    int bottom_;
    Rendition rendition_;
    bool lineDrawing_ = false;
    bool cursorShown_ = true;
    struct Saved {
        int row = 0;
        int column = 0;
        Rendition rendition;
        bool lineDrawing = false;
    } saved_;
    std::string error_;
};

}  // namespace quilm::test

/*
 * Replays terminal output into a 25 by 80 libvterm screen and searches the text that results.
 * Bytes fed accumulate, so a search sees the screen as everything fed so far has left it, not the
 * raw stream.
 */
#include "screen_reader.h"

#include <vterm.h>

namespace quilm::bench {

ScreenReader::ScreenReader() : vterm_(vterm_new(25, 80)) {
    vterm_set_utf8(vterm_, 1);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_reset(screen_, 1);
}

ScreenReader::~ScreenReader() {
    vterm_free(vterm_);
}

void ScreenReader::Feed(std::string_view bytes) {
    vterm_input_write(vterm_, bytes.data(), bytes.size());
}

std::string ScreenReader::Row(int row) const {
    std::string text;
    for (int column = 0; column < 80; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
        const std::uint32_t c = cell.chars[0];
        // An empty cell holds 0 and becomes a space, so a searched text containing spaces can
        // match across cells never written.
        text += c == 0 ? ' ' : c < 0x80 ? static_cast<char>(c) : '?';
    }
    return text;
}

bool ScreenReader::ShowsAll(const std::vector<std::string>& texts) const {
    std::vector<std::string> rows;
    for (int row = 0; row < 25; ++row) rows.push_back(Row(row));
    for (const std::string& text : texts) {
        bool found = false;
        for (const std::string& row : rows) found = found || row.find(text) != std::string::npos;
        if (!found) return false;
    }
    return true;
}

}  // namespace quilm::bench

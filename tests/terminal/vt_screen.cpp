// The test terminal: printing with a wrap that waits at the margin, cursor moves, a scrolling
// region, erasing with the background of the moment, and attributes number by number.
#include "vt_screen.h"

#include <charconv>
#include <vector>

namespace quilm::test {
namespace {

// Every field gives a number, and a field that is empty or doesn't start with a digit gives 0,
// because from_chars leaves n alone when it fails. The result is never empty, so callers may read
// its first element unchecked.
std::vector<int> Numbers(std::string_view params) {
    std::vector<int> numbers;
    std::size_t at = 0;
    // The <= lets an empty string or a trailing semicolon yield a last 0: "" gives {0} and "5;"
    // gives {5, 0}.
    while (at <= params.size()) {
        const std::size_t end = std::min(params.find(';', at), params.size());
        int n = 0;
        std::from_chars(params.data() + at, params.data() + end, n);
        numbers.push_back(n);
        at = end + 1;
    }
    return numbers;
}

// The colour after 38 or 48 at numbers[at], moving `at` to its last number; false if malformed.
bool ExtendedColour(const std::vector<int>& numbers, std::size_t& at, TerminalColour& colour) {
    // Numbers still to come after the one at `at`, which must be a valid index or the subtraction
    // wraps round.
    const std::size_t left = numbers.size() - at - 1;
    if (left >= 2 && numbers[at + 1] == 5 && numbers[at + 2] >= 0 && numbers[at + 2] < 256) {
        colour = numbers[at + 2];
        at += 2;
        return true;
    }
    if (left < 4 || numbers[at + 1] != 2) return false;
    std::uint32_t rgb = 0;
    // Red ends up in the highest of the three bytes: 1;2;3 becomes 0x010203.
    for (std::size_t k = at + 2; k <= at + 4; ++k) {
        if (numbers[k] < 0 || numbers[k] > 255) return false;
        rgb = rgb << 8 | static_cast<std::uint32_t>(numbers[k]);
    }
    colour = ExactColour(rgb);
    at += 4;
    return true;
}

int Utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

// Keeps only the first reason, and returns false so that callers can fail and leave in one
// statement.
bool VtScreen::Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
}

// Nothing half-read is kept between calls, so each call must hold whole characters and whole
// escape sequences. What came before a failure stays applied to the screen.
bool VtScreen::Feed(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == 0x1B) {
            if (!Escape(bytes, at)) return false;
        } else if (byte == '\r') {
            column_ = 0;
            pendingWrap_ = false;
            ++at;
        } else if (byte == '\n') {
            LineFeed();
            ++at;
        } else if (byte == '\b') {
            if (pendingWrap_) return Fail("backspace at the margin");
            if (column_ > 0) --column_;
            ++at;
        } else if (byte < 0x20 || byte == 0x7F) {
            return Fail("control byte " + std::to_string(byte));
        } else {
            const int length = Utf8Length(byte);
            // The mask strips the length bits from the lead byte, and each following byte adds six
            // bits: E2 94 80 starts as 2, becomes 0x94, then 0x2500.
            char32_t c = length == 1 ? byte : byte & (0x7F >> length);
            for (int i = 1; i < length; ++i) {
                const auto next = static_cast<unsigned char>(bytes.at(at + i));
                if ((next & 0xC0) != 0x80) return Fail("broken UTF-8");
                c = (c << 6) | (next & 0x3F);
            }
            if (c >= 0x80 && c < 0xA0) return Fail("C1 control");
            Print(c);
            at += length;
        }
    }
    return true;
}

bool VtScreen::Escape(std::string_view bytes, std::size_t& at) {
    const std::string_view rest = bytes.substr(at);
    if (rest.starts_with("\x1b(0") || rest.starts_with("\x1b(B")) {
        lineDrawing_ = rest[2] == '0';
        at += 3;
        return true;
    }
    if (rest.starts_with("\x1bM")) {
        ReverseIndex();
        at += 2;
        return true;
    }
    // The saved cursor, as xterm keeps it: the place, the attributes and the character set.
    if (rest.starts_with("\0337")) {
        saved_ = {row_, column_, rendition_, lineDrawing_};
        at += 2;
        return true;
    }
    // Without an earlier save this goes to the top left with default attributes, the initial
    // values of saved_. The waiting wrap isn't saved, so it is dropped here.
    if (rest.starts_with("\0338")) {
        row_ = saved_.row;
        column_ = saved_.column;
        rendition_ = saved_.rendition;
        lineDrawing_ = saved_.lineDrawing;
        pendingWrap_ = false;
        at += 2;
        return true;
    }
    if (!rest.starts_with("\x1b[")) return Fail("unknown escape");
    // Scans over the parameters to the final byte: for ESC [5;7H, end stops at 5, the parameters
    // are "5;7" and `at` moves on by 6.
    std::size_t end = 2;
    while (end < rest.size() &&
           (rest[end] == ';' || rest[end] == '?' || (rest[end] >= '0' && rest[end] <= '9')))
        ++end;
    if (end >= rest.size()) return Fail("unfinished sequence");
    at += end + 1;
    return Csi(rest.substr(2, end - 2), rest[end]);
}

bool VtScreen::Csi(std::string_view params, char final) {
    // Returns before the waiting wrap is cleared below, so showing or hiding the cursor doesn't
    // disturb it.
    if (params == "?25" && (final == 'l' || final == 'h')) {
        cursorShown_ = final == 'h';
        return true;
    }
    const std::vector<int> n = Numbers(params);
    // A missing or zero first parameter takes the default; positions count from 1 on the wire and
    // from 0 here.
    const auto first = [&](int otherwise) { return n[0] == 0 ? otherwise : n[0]; };
    pendingWrap_ = false;
    switch (final) {
        case 'm':
            return Sgr(params);
        case 'H':
            row_ = first(1) - 1;
            column_ = (n.size() > 1 && n[1] > 0 ? n[1] : 1) - 1;
            break;
        case 'G':
            column_ = first(1) - 1;
            break;
        case 'C':
            column_ += first(1);
            break;
        case 'J':
            if (n[0] != 2) return Fail("erase other than the whole screen");
            // Erasing keeps only the current background, and the cursor stays where it is.
            for (auto& row : cells_) row.fill(VtCell{' ', false, {-1, rendition_.background}});
            return true;
        case 'r':
            // Both ends are inclusive: 3;20 becomes rows 2 to 19. With no parameters the region is
            // the whole screen. It needs at least two rows, and setting it sends the cursor home.
            top_ = first(1) - 1;
            bottom_ = (n.size() > 1 ? n[1] : rows_) - 1;
            if (top_ >= bottom_ || bottom_ >= rows_) return Fail("bad scrolling region");
            row_ = column_ = 0;
            return true;
        default:
            return Fail(std::string("unknown sequence ending ") + final);
    }
    // Moves are not clamped: one that leaves the screen is an error.
    if (row_ >= rows_ || column_ >= kColumns || row_ < 0 || column_ < 0)
        return Fail("cursor off the screen");
    return true;
}

// 38 and 48 take an indexed colour (5;n) or an exact one (2;r;g;b).
bool VtScreen::Sgr(std::string_view params) {
    const std::vector<int> numbers = Numbers(params);
    // Numbers apply from left to right, and bare parameters read as a single 0, a reset.
    // ExtendedColour moves i past what it used: in 38;5;9;1 the 9 is the colour and the 1 still
    // turns on bold.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        Rendition& r = rendition_;
        if (n == 0)
            r = Rendition{};
        else if (n == 1 || n == 22)
            r.bold = n == 1;
        else if (n == 5 || n == 25)
            r.blink = n == 5;
        else if (n == 7 || n == 27)
            r.reverse = n == 7;
        else if (n >= 30 && n <= 37)
            r.foreground = n - 30;
        else if (n >= 90 && n <= 97)
            r.foreground = n - 90 + 8;
        else if (n == 39)
            r.foreground = kOwnColour;
        else if (n >= 40 && n <= 47)
            r.background = n - 40;
        else if (n >= 100 && n <= 107)
            r.background = n - 100 + 8;
        else if (n == 49)
            r.background = kOwnColour;
        else if ((n == 38 || n == 48) &&
                 !ExtendedColour(numbers, i, n == 38 ? r.foreground : r.background))
            return Fail("bad extended colour");
        else if (n != 38 && n != 48)
            return Fail("unknown attribute " + std::to_string(n));
    }
    return true;
}

void VtScreen::Print(char32_t character) {
    // The wrap happens only when another character arrives, so filling the last cell of the bottom
    // row doesn't scroll by itself.
    if (pendingWrap_) {
        column_ = 0;
        LineFeed();
    }
    cells_[row_][column_] = VtCell{character, lineDrawing_, rendition_};
    if (column_ == kColumns - 1)
        pendingWrap_ = true;
    else
        ++column_;
}

void VtScreen::LineFeed() {
    pendingWrap_ = false;
    // Only the region's last row scrolls. Below the region the cursor steps down and then stays on
    // the screen's last row; the column never changes.
    if (row_ == bottom_)
        ScrollRegion(top_, bottom_, 1);
    else if (row_ < rows_ - 1)
        ++row_;
}

void VtScreen::ReverseIndex() {
    pendingWrap_ = false;
    if (row_ == top_)
        ScrollRegion(top_, bottom_, -1);
    else if (row_ > 0)
        --row_;
}

// Rows come in blank with the background of the moment.
void VtScreen::ScrollRegion(int from, int to, int by) {
    // Reading from the untouched cells_ lets one loop serve both directions. For rows 2 to 5 and
    // by = 1, row 2 takes row 3, row 4 takes row 5 and row 5 turns blank; rows outside the region
    // keep their contents.
    auto moved = cells_;
    for (int r = from; r <= to; ++r) {
        const int source = r + by;
        if (source >= from && source <= to)
            moved[r] = cells_[source];
        else
            moved[r].fill(VtCell{' ', false, {-1, rendition_.background}});
    }
    cells_ = moved;
}

}  // namespace quilm::test

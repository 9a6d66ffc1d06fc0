// The curses side of the presenter. Only this file and the keyboard's reading of bytes touch
// the terminal itself.
#include "terminal/curses_presenter.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "terminal/fatal_signals.h"
#include "terminal/size_message.h"

namespace quilm {
namespace {

bool HasCapability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

// The bytes that undo full-screen mode, for the crash handler that cannot ask curses.
std::string RestoreBytes() {
    std::string bytes;
    for (const char* name : {"sgr0", "cnorm", "rmcup"}) {
        if (HasCapability(name)) bytes += tigetstr(name);
    }
    return bytes;
}

bool UnicodeLocale() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

CursesPresenter::CursesPresenter() {
    tcgetattr(STDIN_FILENO, &saved_);
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') throw TerminalUnusable("TERM is not set");
    const std::string named = std::string("the terminal type \"") + type + "\"";
    terminal_ = newterm(nullptr, stdout, stdin);
    if (terminal_ == nullptr) throw TerminalUnusable("cannot use " + named);
    set_term(terminal_);
    open_ = true;
    // A terminal that cannot place its cursor (such as "dumb") cannot show a screen.
    if (!HasCapability("cup")) {
        Close();
        throw TerminalUnusable(named + " cannot place the cursor");
    }
    SetInputModes();
    typeahead(-1);  // a frame is always drawn whole, input or not
    idlok(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, TRUE);
    curs_set(0);
    unicode_ = UnicodeLocale();
    PrepareColours();
    PrepareGlyphs();
    ArmFatalSignalRestore(RestoreBytes(), saved_);
    Resize();
}

// Every byte as typed: no signals from Ctrl+C, no flow control, no line-end translation.
void CursesPresenter::SetInputModes() {
    raw();
    noecho();
    nonl();
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | INLCR | IGNCR | ICRNL | IXON);
        modes.c_cflag |= CS8;
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        def_prog_mode();  // curses puts these modes back itself after a suspend
    }
}

void CursesPresenter::PrepareColours() {
    depth_ = ColourDepth::None;
    if (!has_colors() || start_color() != OK) return;
    if (COLORS >= 16 && COLOR_PAIRS > HighestPair(ColourDepth::Sixteen)) {
        depth_ = ColourDepth::Sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS > HighestPair(ColourDepth::Eight)) {
        depth_ = ColourDepth::Eight;
    }
    // Curses then sends pair 0 as these colours, not as the terminal's own defaults.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int pair = 1; pair <= HighestPair(depth_); ++pair) {
        const PairColours colours = ColoursOfPair(static_cast<short>(pair), depth_);
        init_pair(static_cast<short>(pair), colours.foreground, colours.background);
    }
}

// A glyph the terminal's font would draw wider or narrower than one cell gets its stand-in,
// so that the columns stay where they belong.
void CursesPresenter::PrepareGlyphs() {
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        TerminalGlyph glyph = ChooseGlyph(byte, unicode_);
        if (glyph.kind == TerminalGlyph::Kind::Unicode &&
            wcwidth(static_cast<wchar_t>(glyph.character)) != 1) {
            glyph = {TerminalGlyph::Kind::Ascii, static_cast<char32_t>(AsciiStandIn(byte))};
        }
        glyphs_[code] = glyph;
    }
}

void CursesPresenter::Close() {
    if (!open_) return;
    open_ = false;
    DisarmFatalSignalRestore();
    curs_set(1);
    endwin();
    delscreen(terminal_);
    terminal_ = nullptr;
    std::fflush(stdout);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
}

void CursesPresenter::Resize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resizeterm(size.ws_row, size.ws_col);
    }
    tooSmall_ = LINES < kNeededRows || COLS < kNeededColumns;
    messageShown_ = false;
    shownValid_ = false;
    werase(stdscr);
    clearok(stdscr, TRUE);  // the terminal may have moved what it showed; paint it all afresh
}

void CursesPresenter::Present(const Screen& screen) {
    if (!open_) return;
    if (tooSmall_) {
        ShowSizeMessage();
        return;
    }
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const Cell& cell = screen.At(row + 1, column + 1);
            if (shownValid_ && shown_[row][column] == cell) continue;
            DrawCell(row, column, cell);
            shown_[row][column] = cell;
        }
    }
    shownValid_ = true;
    ShowCursor(screen);
    wrefresh(stdscr);
}

void CursesPresenter::DrawCell(int row, int column, const Cell& cell) {
    const CellStyle style = StyleOf(cell, depth_);
    attr_t attributes = A_NORMAL;
    if (style.bold) attributes |= A_BOLD;
    if (style.reverse) attributes |= A_REVERSE;
    if (style.blink) attributes |= A_BLINK;
    const TerminalGlyph& glyph = glyphs_[cell.character];
    if (glyph.kind == TerminalGlyph::Kind::Unicode) {
        const wchar_t text[2] = {static_cast<wchar_t>(glyph.character), L'\0'};
        cchar_t wide{};
        setcchar(&wide, text, attributes, style.pair, nullptr);
        mvwadd_wch(stdscr, row, column, &wide);
        return;
    }
    const chtype character = glyph.kind == TerminalGlyph::Kind::LineDrawing
                                 ? NCURSES_ACS(static_cast<char>(glyph.character))
                                 : static_cast<chtype>(glyph.character);
    mvwaddch(stdscr, row, column, character | attributes | COLOR_PAIR(style.pair));
}

// The program keeps the hardware cursor hidden; it shows only before start-up hides it.
void CursesPresenter::ShowCursor(const Screen& screen) {
    if (!screen.CursorVisible()) {
        curs_set(0);
        leaveok(stdscr, TRUE);
        return;
    }
    curs_set(1);
    leaveok(stdscr, FALSE);
    wmove(stdscr, screen.CursorRow() - 1, screen.CursorColumn() - 1);
}

void CursesPresenter::ShowSizeMessage() {
    if (messageShown_) return;
    messageShown_ = true;
    werase(stdscr);
    curs_set(0);
    const std::vector<std::string> lines = SizeMessageLines(LINES, COLS);
    const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int width = static_cast<int>(lines[i].size());
        const int left = std::max(0, (COLS - width) / 2);
        mvwaddnstr(stdscr, top + static_cast<int>(i), left, lines[i].c_str(), COLS - left);
    }
    wrefresh(stdscr);
}

}  // namespace quilm

// Taking the console over and giving it back.
#include "windows/console_session.h"

#include "console/screen.h"

namespace quilm {
namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

// COLORREF is 0x00BBGGRR.
COLORREF ColourRef(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The new buffer is as large as the window shows, and never smaller than the screen.
void SizeForScreen(HANDLE buffer, const CONSOLE_SCREEN_BUFFER_INFO& user) {
    const SHORT width = static_cast<SHORT>(user.srWindow.Right - user.srWindow.Left + 1);
    const SHORT height = static_cast<SHORT>(user.srWindow.Bottom - user.srWindow.Top + 1);
    const COORD size{std::max<SHORT>(width, kScreenColumns), std::max<SHORT>(height, kScreenRows)};
    ::SetConsoleScreenBufferSize(buffer, size);
    // A window smaller than the screen is made larger where the display allows.
    if (width < kScreenColumns || height < kScreenRows) {
        const COORD largest = ::GetLargestConsoleWindowSize(buffer);
        const SMALL_RECT window{0, 0, static_cast<SHORT>(std::min<SHORT>(size.X, largest.X) - 1),
                                static_cast<SHORT>(std::min<SHORT>(size.Y, largest.Y) - 1)};
        ::SetConsoleWindowInfo(buffer, TRUE, &window);
    }
}

void UsePcPalette(HANDLE buffer) {
    CONSOLE_SCREEN_BUFFER_INFOEX info{};
    info.cbSize = sizeof info;
    if (::GetConsoleScreenBufferInfoEx(buffer, &info) == 0) return;
    for (std::size_t i = 0; i < kPcPalette.size(); ++i)
        info.ColorTable[i] = ColourRef(kPcPalette[i]);
    const SMALL_RECT window = info.srWindow;
    ::SetConsoleScreenBufferInfoEx(buffer, &info);
    // The call may leave the window a cell smaller (Windows) or not (wine): it is put back.
    ::SetConsoleWindowInfo(buffer, TRUE, &window);
}

}  // namespace

bool StandardStreamsAreConsole() {
    return IsConsole(::GetStdHandle(STD_INPUT_HANDLE)) &&
           IsConsole(::GetStdHandle(STD_OUTPUT_HANDLE));
}

ConsoleSession::ConsoleSession(PaletteChoice palette)
    : input_(::GetStdHandle(STD_INPUT_HANDLE)), shown_(::GetStdHandle(STD_OUTPUT_HANDLE)) {
    CONSOLE_SCREEN_BUFFER_INFO user{};
    if (::GetConsoleMode(input_, &inputMode_) == 0 ||
        ::GetConsoleScreenBufferInfo(shown_, &user) == 0)
        throw ConsoleUnusable("standard input and output must both be a console");
    buffer_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer_ == INVALID_HANDLE_VALUE)
        throw ConsoleUnusable("the console takes no screen of its own");
    outputCodePage_ = ::GetConsoleOutputCP();
    open_ = true;
    SizeForScreen(buffer_, user);
    if (palette == PaletteChoice::Pc) UsePcPalette(buffer_);
    const CONSOLE_CURSOR_INFO hidden{1, FALSE};
    ::SetConsoleCursorInfo(buffer_, &hidden);
    ::SetConsoleActiveScreenBuffer(buffer_);
    // Keys as they are: no line editing, no echo, Ctrl+C a key, no mouse or quick edit.
    ::SetConsoleMode(input_, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    ::SetConsoleOutputCP(CP_UTF8);
}

void ConsoleSession::GiveBack() noexcept {
    if (!open_) return;
    open_ = false;
    ::SetConsoleMode(input_, inputMode_);
    ::SetConsoleOutputCP(outputCodePage_);
    ::SetConsoleActiveScreenBuffer(shown_);
    ::CloseHandle(buffer_);
}

}  // namespace quilm

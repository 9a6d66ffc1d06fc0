// Waiting on the console's input and the close event together.
#include "windows/console_keyboard.h"

#include <array>

#include "console/keys.h"

namespace quilm {

// While the window is too small, keys are dropped and the wait goes on, except Esc, Ctrl+C and q,
// which leave by SizeMessageLeft.
std::string ConsoleKeyboard::PollKey() {
    for (;;) {
        std::string keyText = NextKey();
        if (!presenter_.TooSmall()) return keyText;
        if (keyText == key::Esc || keyText == "\x03" || keyText == "q") throw SizeMessageLeft();
    }
}

std::string ConsoleKeyboard::NextKey() {
    // Queued keys go out first, without a redraw or a closing check; a batch that yields no key,
    // such as a lone resize, comes round to present again.
    while (keys_.empty()) {
        closing_.ThrowIfClosing();
        presenter_.Present(screen_);
        // The close event stands first because the wait reports the lowest signalled index, so
        // closing wins over pending input.
        const std::array<HANDLE, 2> waited{closing_.ClosingEvent(), input_};
        const DWORD woken = ::WaitForMultipleObjects(2, waited.data(), FALSE, INFINITE);
        if (woken == WAIT_OBJECT_0) throw ConsoleClosing();
        if (woken != WAIT_OBJECT_0 + 1) throw InputEnded();
        ReadEvents();
    }
    std::string keyText = std::move(keys_.front());
    keys_.pop_front();
    return keyText;
}

void ConsoleKeyboard::ReadEvents() {
    std::array<INPUT_RECORD, 64> events{};
    DWORD got = 0;
    if (::ReadConsoleInputW(input_, events.data(), static_cast<DWORD>(events.size()), &got) == 0)
        throw InputEnded();
    for (DWORD i = 0; i < got; ++i) {
        const INPUT_RECORD& event = events[i];
        if (event.EventType == WINDOW_BUFFER_SIZE_EVENT) presenter_.Resize();
        if (event.EventType != KEY_EVENT) continue;
        // One event may give several texts or none; the queue keeps their order.
        for (std::string& keyText : translator_.KeyTexts(event.Event.KeyEvent))
            keys_.push_back(std::move(keyText));
    }
}

}  // namespace quilm

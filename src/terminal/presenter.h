// What the keyboard needs of the display while it waits: show the screen, follow a resize, and
// finish a frame that a stalled terminal took only in part.
#pragma once

#include <string_view>

#include "console/screen.h"

namespace quilm {

class Presenter {
  public:
    virtual ~Presenter() = default;
    virtual void Present(const Screen& screen) = 0;
    // The terminal has changed its size: the next Present draws everything again.
    virtual void Resize() = 0;
    // The terminal cannot show the last screen presented: Present shows a message instead,
    // which takes no key but its way out (Esc, Ctrl+C, q).
    virtual bool TooSmall() const = 0;
    // While the terminal shows only part of the last frame (it stopped taking bytes), the
    // descriptor to wait on for room, after which Present sends the screen whole; otherwise -1.
    virtual int OwedFrameFd() const { return -1; }
    // A line slow enough for a frame to take a while on it (under 38400 baud): there, keys
    // typed ahead are read before a frame is sent.
    virtual bool SlowLine() const { return false; }
    // How long the terminal still takes to get the frames already sent: what the line says it
    // holds, or what was written at the line's speed where that is longer (a pseudo-terminal
    // holds nothing back); 0 when it has them all.
    virtual int MillisecondsToDrain() const { return 0; }
    // The terminal answered the question of its name and version sent as it was taken over
    // (xterm: "XTerm(379)"); the frames from now on may use more of what it draws right.
    virtual void TerminalNamed(std::string_view) {}
    // How long a way out may still wait for that answer before it gives the terminal back: 0
    // when the question was not sent (or not yet), or went out so long ago that a terminal that
    // answers would have.
    virtual int MillisecondsToAwaitAnswer() const { return 0; }
};

}  // namespace quilm

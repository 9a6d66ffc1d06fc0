// What the keyboard needs of the display while it waits: show the screen, follow a resize, and
// finish a frame that a stalled terminal took only in part.
#pragma once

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
};

}  // namespace quilm

// What the keyboard needs of the display while it waits: show the screen, follow a resize.
#pragma once

#include "console/screen.h"

namespace quilm {

class Presenter {
  public:
    virtual ~Presenter() = default;
    virtual void Present(const Screen& screen) = 0;
    // The terminal has changed its size: the next Present draws everything again.
    virtual void Resize() = 0;
    // Smaller than the screen: Present shows a message instead, and keys are not taken.
    virtual bool TooSmall() const = 0;
};

}  // namespace quilm

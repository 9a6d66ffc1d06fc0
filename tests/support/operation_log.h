// A watch of slow operations for tests: it keeps the screen as each outermost operation found
// it, which is what a terminal shows when that operation takes long.
#pragma once

#include <vector>

#include "console/screen.h"
#include "console/slow_operation.h"

namespace quilm::test {

class OperationLog final : public SlowOperationWatch {
  public:
    explicit OperationLog(const Screen& screen) : screen_(screen) {}

    void OperationBegins() noexcept override {
        if (depth_++ == 0) screens_.push_back(screen_);
    }
    void OperationEnds() noexcept override { --depth_; }

    // The screens the outermost operations began with, in order.
    const std::vector<Screen>& Screens() const { return screens_; }
    int Depth() const { return depth_; }  // 0 when every operation has ended

  private:
    const Screen& screen_;
    std::vector<Screen> screens_;
    int depth_ = 0;
};

}  // namespace quilm::test

// The system clock, as the printed heading shows it.
#pragma once

#include <string>

namespace quilm {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::string DateText() = 0;  // "MM-DD-YYYY"
    virtual std::string TimeText() = 0;  // "HH:MM:SS"
};

// Local time of the machine.
class SystemClock final : public Clock {
  public:
    std::string DateText() override;
    std::string TimeText() override;
};

}  // namespace quilm

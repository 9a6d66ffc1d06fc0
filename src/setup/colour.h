// A colour number of the configuration: whole as a rule, but a setup entry may carry a fraction.
#pragma once

#include <cmath>

namespace quilm {

// The palette: foregrounds 0-15, backgrounds 0-7.
inline constexpr int kForegroundColours = 16;
inline constexpr int kBackgroundColours = 8;

class Colour {
  public:
    constexpr Colour(double value = 0) : value_(value) {}
    double Value() const { return value_; }
    // Applied as the nearest whole number, a half going to the even neighbour. Worked out here
    // rather than by the maths library, which the editor then need not load at all.
    operator int() const {
        const double below = std::floor(value_);
        const double rest = value_ - below;
        const int whole = static_cast<int>(below);
        const bool up = rest > 0.5 || (rest == 0.5 && whole % 2 != 0);
        return up ? whole + 1 : whole;
    }

  private:
    double value_;
};

}  // namespace quilm

// A colour number of the configuration: whole as a rule, but a setup entry may carry a fraction.
#pragma once

#include <cmath>

namespace quilm {

class Colour {
public:
    constexpr Colour(double value = 0) : value_(value) {}
    double Value() const { return value_; }
    // Applied as the nearest whole number, a half going to the even neighbour.
    operator int() const { return static_cast<int>(std::nearbyint(value_)); }

private:
    double value_;
};

}  // namespace quilm

// A colour with a fraction is applied as the nearest whole number, a half going to the even one.
#include "setup/colour.h"

#include <gtest/gtest.h>

namespace quilm {
namespace {

struct RoundingCase {
    double value;
    int applied;
};

TEST(Colour, AppliedAsTheNearestWholeNumberWithHalvesToEven) {
    const RoundingCase cases[] = {
        {0, 0},    {3, 3},     {15, 15},   {0.5, 0},   {1.5, 2},    {2.5, 2},
        {6.5, 6},  {7.5, 8},   {15.5, 16}, {15.4, 15}, {2.75, 3},   {2.25, 2},
        {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {-0.25, 0}, {-3.75, -4},
    };
    for (const RoundingCase& c : cases) {
        EXPECT_EQ(static_cast<int>(Colour(c.value)), c.applied) << "value " << c.value;
    }
}

}  // namespace
}  // namespace quilm

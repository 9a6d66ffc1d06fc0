// A check that a text holds a part, which shows the whole text when it fails.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quilm::test {

// EXPECT_TRUE(Contains(printed, "  1 two")) and EXPECT_FALSE(Contains(row, "Abandon")) print the
// part and the text it was looked for in, control characters spelled out, when they fail.
inline testing::AssertionResult Contains(std::string_view text, std::string_view part) {
    const bool found = text.find(part) != std::string_view::npos;
    testing::AssertionResult result =
        found ? testing::AssertionSuccess() : testing::AssertionFailure();
    return result << testing::PrintToString(std::string(part)) << (found ? " is" : " is not")
                  << " in " << testing::PrintToString(std::string(text));
}

}  // namespace quilm::test

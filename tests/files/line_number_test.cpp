// The number reading rule of the Move and Copy field.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "files/list_rearranging.h"

namespace quilm::test {
namespace {

// Runs EnteredLineFrom over a table of typed texts, with the current line fixed at 50, and
// compares the line it returns. An empty optional stands for an entry that names no usable line.
struct NumberCase {
    Text typed;
    std::optional<int> line;  // with the current line at 50
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << '"' << c.typed << '"';
}

class EnteredLineTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(EnteredLineTest, ReadsTheField) {
    EXPECT_EQ(EnteredLineFrom(GetParam().typed, 50), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    TwoCells, EnteredLineTest,
    ::testing::Values(NumberCase{"5 ", 5}, NumberCase{" 5", 5}, NumberCase{"05", 5},
                      NumberCase{"99", 99}, NumberCase{"1 ", 1}, NumberCase{"12", 12},
                      NumberCase{"+7", 7}, NumberCase{"7x", 7}, NumberCase{"5.", 5},
                      NumberCase{"x5", std::nullopt}, NumberCase{"-3", std::nullopt},
                      NumberCase{"0 ", std::nullopt}, NumberCase{"00", std::nullopt},
                      NumberCase{"-1", std::nullopt}, NumberCase{".5", std::nullopt},
                      NumberCase{"  ", std::nullopt}, NumberCase{"- ", std::nullopt},
                      NumberCase{"a ", std::nullopt}, NumberCase{"50", std::nullopt},
                      NumberCase{"1.5", std::nullopt}, NumberCase{"100", std::nullopt}));

}  // namespace
}  // namespace quilm::test

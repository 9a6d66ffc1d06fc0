// The names of key texts that failure messages of the tests, the soak and the fuzz targets use.
#include "console/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quilm {
namespace {

struct NameCase {
    std::string keyText;
    std::string name;
};

TEST(KeyName, NamesEveryKindOfKeyText) {
    const std::vector<NameCase> cases = {
        {key::Up, "Up"},
        {key::F10, "F10"},
        {std::string{'\0', 'P'}, "Down"},
        {key::Enter, "Enter"},
        {"\x1b", "Esc"},
        {"a", "'a'"},
        {" ", "' '"},
        {"\x82", "chr 130"},
        {"\x01", "chr 1"},
        {key::Extended('w'), "extended 119"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(key::KeyName(c.keyText), c.name);
}

TEST(KeyName, NamesSeveralKeysInTurn) {
    EXPECT_EQ(key::KeyNames({key::Up, "a", "\x82"}), "Up, 'a', chr 130");
    EXPECT_EQ(key::KeyNames({}), "");
}

}  // namespace
}  // namespace quilm

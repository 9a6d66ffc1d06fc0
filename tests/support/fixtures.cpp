// Shared test fixtures.
#include "support/fixtures.h"

#include "console/keys.h"

namespace quilm::test {

Text ListFileBytes(const ListStore& lines) {
    Text bytes;
    for (int k = 1; k <= kListLines; ++k) bytes += "\"" + lines[k] + "\"\r\n";
    return bytes;
}

std::vector<std::string> SetupPassThenSave() {
    std::vector<std::string> keys{"t"};
    keys.insert(keys.end(), 17, key::Enter);
    keys.push_back("y");
    return keys;
}

}  // namespace quilm::test

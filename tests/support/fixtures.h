// Small fixtures that several suites share: list files as bytes, key runs through a screen.
#pragma once

#include <string>
#include <vector>

#include "shell/list_store.h"

namespace quilm::test {

// The bytes Save writes for these lines: 99 records of a quote, the line, a quote, CR LF.
Text ListFileBytes(const ListStore& lines);

// From the main screen: the Setup command, every field passed with Enter, the save answered yes.
std::vector<std::string> SetupPassThenSave();

}  // namespace quilm::test

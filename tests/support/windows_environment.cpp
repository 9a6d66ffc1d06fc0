// Setting a variable of the environment on Windows, where an empty value removes it.
#include <cstdlib>

#include "support/environment.h"

namespace quilm::test {

void SetVariable(const char* name, const char* value) {
    ::_putenv_s(name, value != nullptr ? value : "");
}

}  // namespace quilm::test

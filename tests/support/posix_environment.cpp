// Setting a variable of the environment on POSIX.
#include <cstdlib>

#include "support/environment.h"

namespace quilm::test {

void SetVariable(const char* name, const char* value) {
    if (value != nullptr) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}

}  // namespace quilm::test

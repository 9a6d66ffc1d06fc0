// Environment variables set for one test, the old values put back after it.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace quilm::test {

// Sets environment variables, or unsets them when the value is null, noting the old value first so
// that the destructor can put it back.
class Environment {
  public:
    void Set(const char* name, const char* value) {
        if (saved_.size() < 8) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment() {
        // Newest first, so a variable set twice ends on its oldest value: a changed to b, then c,
        // goes back to b, then a.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->value)
                setenv(it->name, it->value->c_str(), 1);
            else
                unsetenv(it->name);
        }
    }

  private:
    struct Saved {
        // Only the pointer is kept, so the name must outlive this object.
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved_;
};

}  // namespace quilm::test

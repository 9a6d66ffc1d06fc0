// Environment variables set for one test, the old values put back after it.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace quilm::test {

// Sets the variable `name` of this process to `value`; nullptr removes it.
void SetVariable(const char* name, const char* value);

class Environment {
  public:
    void Set(const char* name, const char* value) {
        if (saved_.size() < 8) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        }
        SetVariable(name, value);
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            SetVariable(it->name, it->value ? it->value->c_str() : nullptr);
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

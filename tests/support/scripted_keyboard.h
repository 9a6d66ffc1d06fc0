// Keyboards and clocks for tests: keys given in advance, a clock that never moves.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/keyboard.h"

namespace quilm::test {

// Gives its keys in order, then ends the input.
class ScriptedKeyboard final : public Keyboard {
  public:
    void Add(const std::vector<std::string>& keys) {
        keys_.insert(keys_.end(), keys.begin(), keys.end());
    }
    std::string PollKey() override;
    std::size_t Remaining() const { return keys_.size(); }
    void Clear() { keys_.clear(); }

  private:
    std::deque<std::string> keys_;
};

class FixedClock final : public Clock {
  public:
    std::string date = "12-23-2026";
    std::string time = "09:30:15";
    std::string DateText() override { return date; }
    std::string TimeText() override { return time; }
};

// Key texts for typed text: one key a character ("abc" gives "a", "b", "c").
std::vector<std::string> Typed(const std::string& text);

// Joins lists of key texts: Keys({"e"}, Typed("milk"), {key::Enter}).
std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts);

// `count` presses of the same key.
std::vector<std::string> Repeat(const std::string& key, int count);

}  // namespace quilm::test

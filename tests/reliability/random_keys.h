// A deterministic stream of random keys shaped like a user hammering the keyboard: mostly
// movement, command letters, typed characters, Enter and Esc, now and then a whole command.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>

namespace quilm::test {

class RandomKeys {
  public:
    // `foreignMark` is never typed, so the lines that hold it came from a foreign file.
    RandomKeys(std::uint64_t seed, char foreignMark);

    // A whole command starts only where the main loop waits for one.
    std::string Next(bool atCommandWait);

  private:
    std::string OneKey();
    std::string Paste();
    void QueueMacro();

    std::mt19937_64 random_;
    char foreignMark_;
    std::deque<std::string> queued_;
};

}  // namespace quilm::test

// Scripted keys for tests.
#include "support/scripted_keyboard.h"

namespace quilm::test {

// Plays back a queue of prepared keys, each handed out once, and throws InputEnded when the queue
// is empty, which is how a test gets out of a loop that waits for keys. The helpers build key
// lists to be queued beforehand.
std::string ScriptedKeyboard::PollKey() {
    if (keys_.empty()) throw InputEnded();
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
}

std::vector<std::string> Typed(const std::string& text) {
    std::vector<std::string> keys;
    for (const char c : text) keys.emplace_back(1, c);
    return keys;
}

std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

std::vector<std::string> Repeat(const std::string& key, int count) {
    return std::vector<std::string>(static_cast<std::size_t>(count), key);
}

}  // namespace quilm::test

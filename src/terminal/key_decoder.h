// Turns the bytes a terminal sends into the key texts the program reads, one byte at a time.
// Pure: no terminal, no clock; the caller says when the input has paused.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace quilm {

// How long the input must pause before a lone Esc is taken as the Esc key.
inline constexpr int kEscTimeoutMilliseconds = 25;

class KeyDecoder {
  public:
    void Feed(std::string_view bytes);
    void Feed(unsigned char byte);
    // The input has been quiet for the Esc timeout: a half-received key ends here
    // (a lone Esc becomes Esc; an unfinished sequence is dropped).
    void InputIdle();
    // Part of a key has arrived: wait at most the Esc timeout for the rest, then call InputIdle.
    bool Pending() const { return state_ != State::Ground; }
    bool HasKey() const { return !keys_.empty(); }
    // The oldest decoded key, or "" when there is none.
    std::string TakeKey();
    void DropKeys() { keys_.clear(); }

  private:
    enum class State { Ground, Escape, Csi, ConsoleFunction, Ss3, Utf8 };

    // Each step returns false when the byte does not belong to the current key and must be
    // read again from the ground state, so that a broken sequence never eats the next key.
    bool Ground(unsigned char byte);
    bool Escape(unsigned char byte);
    bool Sequence(unsigned char byte);
    bool ConsoleFunction(unsigned char byte);
    bool Utf8Continuation(unsigned char byte);
    void StartUtf8(unsigned char lead);
    void StartSequence(State state);
    void Emit(std::string key);

    State state_ = State::Ground;
    std::string params_;    // the bytes between the introducer and the final byte
    bool afterCr_ = false;  // a line feed right after a carriage return is the same Enter
    char32_t codePoint_ = 0;
    int continuations_ = 0;
    unsigned char low_ = 0x80;  // the range the next continuation byte must be in
    unsigned char high_ = 0xBF;
    std::deque<std::string> keys_;
};

// Every key of `bytes` as if a pause followed them: for tests and tools.
std::vector<std::string> DecodeKeys(std::string_view bytes);

}  // namespace quilm

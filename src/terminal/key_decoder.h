// Turns the bytes a terminal sends into the key texts the program reads, one byte at a time.
// Pure: no terminal, no clock; the caller says where a read of the terminal ended and when the
// input has paused.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quilm {

// How long the input must pause before a lone Esc is taken as the Esc key, unless ESCDELAY says.
inline constexpr int kEscTimeoutMilliseconds = 25;
// How long a paste may pause before it is taken as ended without its end mark: a terminal that
// loses the mark must not turn every later key into pasted text.
inline constexpr int kPasteTimeoutMilliseconds = 1000;
// A paste keeps this many characters; the rest is swallowed, since no field is nearly as wide.
inline constexpr std::size_t kMaxPastedCharacters = 4096;
// How long the rest of a terminal's reply may pause once its start has come. A terminal sends a
// reply in one write, so one cut off for longer is taken as lost, and what follows is keys.
inline constexpr int kReplyTimeoutMilliseconds = 100;
// A reply's name and version is no longer than this; a longer one is no reply.
inline constexpr std::size_t kMaxReplyCharacters = 128;

// The lone-Esc wait from the value of ESCDELAY (milliseconds): the default when it is unset or
// not a whole number from 0 to 10000.
int EscTimeoutFrom(const char* escDelay);

class KeyDecoder {
  public:
    // More bytes of the read in hand. An Esc with another key's bytes behind it in the same
    // read is Alt+key, one extended key that matches nothing (key::Other).
    void Feed(std::string_view bytes);
    void Feed(unsigned char byte);
    // The terminal had nothing more to read (a read that filled the buffer has not ended): an
    // Esc the read ended on was typed alone, and only the rest of a sequence (ESC [, ESC O)
    // still joins it.
    void ReadEnded();
    // The input has been quiet for the Esc timeout (the paste timeout in a paste): a
    // half-received key ends here (a lone Esc becomes Esc; an unfinished sequence is dropped;
    // a paste without its end mark is given as it is).
    void InputIdle();
    // Part of a key has arrived, or a paste has just ended: wait at most the timeout for the
    // rest, then call InputIdle.
    bool Pending() const { return state_ != State::Ground || pasting_ || ending_; }
    // Between the marks a terminal sends around a paste (ESC [200~ and ESC [201~).
    bool InPaste() const { return pasting_; }
    // How long the input may pause before InputIdle while something is pending: `escTimeout`
    // for the rest of a key, longer for the rest of a paste or of a terminal's reply.
    int IdleTimeout(int escTimeout) const;
    bool HasKey() const { return !keys_.empty(); }
    // The oldest decoded key, or "" when there is none.
    std::string TakeKey();
    void DropKeys() { keys_.clear(); }
    std::size_t KeyCount() const { return keys_.size(); }
    // Drops the keys decoded after the first `kept`.
    void DropKeysAfter(std::size_t kept) { keys_.resize(std::min(kept, keys_.size())); }
    // The name and version from the terminal's reply ESC P > | text ESC \ (xterm: "XTerm(379)"),
    // once; nullopt when no reply has come since the last call. A reply is never a key, inside
    // a paste neither.
    std::optional<std::string> TakeTerminalName() { return std::exchange(terminalName_, {}); }
    // A reply has begun and is over, whole or cut off, and so is any key that cut it off.
    bool ReplyOver() const { return replyBegun_ && state_ == State::Ground; }

  private:
    enum class State {
        Ground,
        Escape,
        Csi,
        ConsoleFunction,
        Ss3,
        Utf8,
        ReplyStart,  // ESC P, which starts a reply or is Alt+P
        Reply,       // ESC P > | and the reply's text
        ReplyEnd,    // an Esc in the reply, which ends it or starts a key
    };
    enum class ReplyStep { More, Done, Broken };

    // Each step returns false when the byte does not belong to the current key and must be
    // read again from the ground state, so that a broken sequence never eats the next key.
    bool Ground(unsigned char byte);
    bool Escape(unsigned char byte);
    // The key an Esc makes with a byte that starts no sequence: Alt+key, or Esc and the key.
    bool EscapeKey(unsigned char byte, bool alone);
    bool ReplyStart(unsigned char byte);
    void BeginReply();
    // ESC P and what followed it made no reply: they are the keys they would have been.
    void NotAReply();
    bool ReplyText(unsigned char byte);
    // One byte of a reply's text or of its end, ESC \; a byte that cannot be in a reply breaks
    // it off, and it is dropped.
    ReplyStep ReplyByte(unsigned char byte);
    void FeedReplyInPaste(unsigned char byte);
    bool Sequence(unsigned char byte);
    bool ConsoleFunction(unsigned char byte);
    bool Utf8Continuation(unsigned char byte);
    void StartUtf8(unsigned char lead);
    void StartSequence(State state);
    void Emit(std::string key);
    // The key after an Esc of the same read came to nothing (a broken sequence, NUL): the two
    // are still one Alt+key.
    void EndAltKey();
    // The key after an Esc was no key at all (a reply, a paste's mark): the Esc was alone.
    void GiveLoneEsc();
    // A typed character, or one more character of the paste.
    void Character(char c);
    void FeedPaste(unsigned char byte);
    void PasteByte(unsigned char byte);
    void HoldAfterPaste(unsigned char byte);
    void GivePaste();
    void EndPaste();

    State state_ = State::Ground;
    // The key being read came right behind an Esc of the same read: it is given as key::Other.
    bool altHeld_ = false;
    bool escEndedRead_ = false;  // the pending Esc was the last byte of its read
    std::string params_;         // the bytes between the introducer and the final byte
    bool afterCr_ = false;       // a line feed right after a carriage return is the same Enter
    char32_t codePoint_ = 0;
    int continuations_ = 0;
    unsigned char low_ = 0x80;  // the range the next continuation byte must be in
    unsigned char high_ = 0xBF;
    bool pasting_ = false;
    // After a paste's end mark until the input pauses: the paste is not given yet, and what
    // comes meanwhile is held in held_.
    bool ending_ = false;
    std::string held_;
    std::string pasted_;
    // In a paste, how much of a mark the last bytes were: of ESC [201~, or of a reply's start
    // ESC P > | where markIsReply_.
    std::size_t markSeen_ = 0;
    bool markIsReply_ = false;
    bool replyStartAlone_ = false;   // the Esc of ESC P had ended its read
    std::size_t replyMarkSeen_ = 0;  // how much of the "> |" after ESC P has come
    std::string reply_;
    bool replyBegun_ = false;
    std::optional<std::string> terminalName_;
    std::deque<std::string> keys_;
};

// Every key of `bytes` as if a pause followed them: for tests and tools.
std::vector<std::string> DecodeKeys(std::string_view bytes);

}  // namespace quilm

// The key decoder's state machine: plain bytes, escape sequences, UTF-8 characters, pastes and
// the terminal's reply with its name.
#include "terminal/key_decoder.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "console/cp437.h"
#include "console/keys.h"
#include "terminal/escape_keys.h"

namespace quilm {
namespace {

constexpr unsigned char kEsc = 0x1B;
// Longer parameter strings are no key; they are still swallowed up to their final byte.
constexpr std::size_t kMaxParams = 16;
constexpr std::string_view kPasteStart = "200";
constexpr std::string_view kPasteEndNumber = "201";
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr std::string_view kPasteStartMark = "\x1b[200~";
// A terminal's reply to the question of its name and version starts so, and ends with ESC \.
constexpr std::string_view kReplyStartMark = "\x1bP>|";
constexpr std::string_view kReplyAfterP = kReplyStartMark.substr(2);
constexpr unsigned char kDelete = 0x7F;
constexpr int kMaxEscTimeout = 10000;

bool IsFinalByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0x7E;
}
bool IsParameterByte(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x3F;
}
bool IsReplyCharacter(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7E;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
    for (char c : bytes) Feed(static_cast<unsigned char>(c));
}

int EscTimeoutFrom(const char* escDelay) {
    if (escDelay == nullptr) return kEscTimeoutMilliseconds;
    const char* end = escDelay + std::strlen(escDelay);
    int value = -1;
    const auto [stop, error] = std::from_chars(escDelay, end, value);
    if (error != std::errc() || stop != end || value < 0 || value > kMaxEscTimeout)
        return kEscTimeoutMilliseconds;
    return value;
}

void KeyDecoder::Feed(unsigned char byte) {
    if (ending_) {
        HoldAfterPaste(byte);
        return;
    }
    if (pasting_) {
        FeedPaste(byte);
        return;
    }
    bool used = false;
    switch (state_) {
        case State::Ground:
            used = Ground(byte);
            break;
        case State::Escape:
            used = Escape(byte);
            break;
        case State::Csi:
        case State::Ss3:
            used = Sequence(byte);
            break;
        case State::ConsoleFunction:
            used = ConsoleFunction(byte);
            break;
        case State::Utf8:
            used = Utf8Continuation(byte);
            break;
        case State::ReplyStart:
            used = ReplyStart(byte);
            break;
        case State::Reply:
        case State::ReplyEnd:
            used = ReplyText(byte);
            break;
    }
    if (!used) {
        EndAltKey();
        Ground(byte);
    }
    if (state_ == State::Ground && !pasting_) EndAltKey();
}

void KeyDecoder::ReadEnded() {
    if (state_ == State::Escape || state_ == State::ReplyEnd) escEndedRead_ = true;
}

int KeyDecoder::IdleTimeout(int escTimeout) const {
    if (pasting_) return kPasteTimeoutMilliseconds;
    if (state_ == State::Reply || state_ == State::ReplyEnd)
        return std::max(escTimeout, kReplyTimeoutMilliseconds);
    return escTimeout;
}

void KeyDecoder::InputIdle() {
    // What was held after a paste is read once it is given, and may leave more to settle.
    while (ending_ || pasting_) {
        if (ending_) {
            GivePaste();
        } else {
            EndPaste();
        }
    }
    // ESC P that no "> |" followed is Alt+P; a reply cut off after its start is dropped below.
    if (state_ == State::ReplyStart) NotAReply();
    // Alt+[ and Alt+O look like the start of a sequence, and Alt+Esc like an Esc waiting for
    // one; with nothing after them they are the Alt+key.
    const bool bareIntroducer = (state_ == State::Csi || state_ == State::Ss3) && params_.empty();
    if (state_ == State::Escape && !altHeld_) {
        Emit(key::Esc);
    } else if (state_ == State::Escape || bareIntroducer) {
        Emit(key::Other);
    }
    EndAltKey();
    state_ = State::Ground;
    afterCr_ = false;
    escEndedRead_ = false;
}

std::string KeyDecoder::TakeKey() {
    if (keys_.empty()) return "";
    std::string keyText = std::move(keys_.front());
    keys_.pop_front();
    return keyText;
}

void KeyDecoder::Emit(std::string keyText) {
    if (altHeld_) {
        altHeld_ = false;
        keyText = key::Other;
    }
    keys_.push_back(std::move(keyText));
}

void KeyDecoder::EndAltKey() {
    if (altHeld_) Emit(key::Other);
}

void KeyDecoder::GiveLoneEsc() {
    if (!altHeld_) return;
    altHeld_ = false;
    Emit(key::Esc);
}

void KeyDecoder::Character(char c) {
    if (!pasting_) {
        Emit(std::string(1, c));
    } else if (pasted_.size() < kMaxPastedCharacters) {
        pasted_ += c;
    }
}

// Inside a paste every byte is text until the whole end mark has come; bytes that only began
// it are text after all. A reply of the terminal that comes meanwhile is no text.
void KeyDecoder::FeedPaste(unsigned char byte) {
    if (state_ == State::Reply || state_ == State::ReplyEnd) {
        FeedReplyInPaste(byte);
        return;
    }
    // Both marks start with Esc; the byte after it tells which one is coming.
    if (markSeen_ == 1 && byte == static_cast<unsigned char>(kReplyStartMark[1]))
        markIsReply_ = true;
    const std::string_view mark = markIsReply_ ? kReplyStartMark : kPasteEnd;
    if (byte == static_cast<unsigned char>(mark[markSeen_])) {
        if (++markSeen_ < mark.size()) return;
        markSeen_ = 0;
        markIsReply_ = false;
        if (mark == kReplyStartMark) {
            BeginReply();
            return;
        }
        pasting_ = false;
        ending_ = true;
        state_ = State::Ground;
        return;
    }
    if (markSeen_ > 0) {
        const std::string_view begun = mark.substr(0, markSeen_);
        markSeen_ = 0;
        markIsReply_ = false;
        for (char c : begun) PasteByte(static_cast<unsigned char>(c));
        FeedPaste(byte);
        return;
    }
    PasteByte(byte);
}

// What breaks off a reply inside a paste is pasted, and may be the start of the end mark.
void KeyDecoder::FeedReplyInPaste(unsigned char byte) {
    const bool afterEsc = state_ == State::ReplyEnd;
    if (ReplyByte(byte) != ReplyStep::Broken) return;
    if (afterEsc) FeedPaste(kEsc);
    FeedPaste(byte);
}

// Characters as typed ones are read; control bytes are kept for the field to judge, but NUL
// and Delete are no text at all.
void KeyDecoder::PasteByte(unsigned char byte) {
    if (state_ == State::Utf8 && Utf8Continuation(byte)) return;
    if (byte >= 0x80) {
        StartUtf8(byte);
    } else if (byte != 0 && byte != kDelete) {
        Character(static_cast<char>(byte));
    }
}

// A terminal should take end marks out of the text it pastes, but not every one does (tmux's
// paste-buffer -p leaves them), and the text after one would run as keys: Enter, a command
// letter, a yes. So what follows an end mark is held until the input pauses; another end mark
// before that, with no start mark first, shows that it was pasted text too. Typed keys are
// only held as long as the pause, since none are typed as fast as a paste arrives.
void KeyDecoder::HoldAfterPaste(unsigned char byte) {
    held_ += static_cast<char>(byte);
    if (held_.ends_with(kPasteStartMark) || held_.size() > kMaxPastedCharacters) {
        GivePaste();
    } else if (held_.ends_with(kPasteEnd)) {
        const std::string text = held_.substr(0, held_.size() - kPasteEnd.size());
        held_.clear();
        pasting_ = true;
        for (const char c : text) PasteByte(static_cast<unsigned char>(c));
        pasting_ = false;
        state_ = State::Ground;
    }
}

// The paste ended at its end mark after all: it is given, and what was held is read as input.
void KeyDecoder::GivePaste() {
    ending_ = false;
    if (!pasted_.empty()) Emit(key::Pasted(pasted_));
    pasted_.clear();
    const std::string held = std::move(held_);
    held_.clear();
    Feed(held);
}

// A half-received character, end mark or reply at the end is dropped.
void KeyDecoder::EndPaste() {
    pasting_ = false;
    state_ = State::Ground;
    markSeen_ = 0;
    markIsReply_ = false;
    if (!pasted_.empty()) Emit(key::Pasted(pasted_));
    pasted_.clear();
}

bool KeyDecoder::Ground(unsigned char byte) {
    const bool afterCr = afterCr_;
    afterCr_ = false;
    state_ = State::Ground;
    if (byte == kEsc) {
        state_ = State::Escape;
    } else if (byte == '\r') {
        Emit(key::Enter);
        afterCr_ = true;
    } else if (byte == '\n') {
        // Ctrl+J, or the line feed of a terminal that ends Enter with CR LF.
        if (!afterCr) Emit(std::string(1, '\n'));
    } else if (byte == 0x7F || byte == '\b') {
        Emit(key::Backspace);
    } else if (byte >= 0x80) {
        StartUtf8(byte);
    } else if (byte != 0) {
        // Ctrl+letters come through as their codes like on the console; NUL would read as
        // the first half of an extended key, so it is dropped.
        Emit(std::string(1, static_cast<char>(byte)));
    }
    return true;
}

bool KeyDecoder::Escape(unsigned char byte) {
    const bool alone = escEndedRead_;
    escEndedRead_ = false;
    if (byte == '[') {
        StartSequence(State::Csi);
        return true;
    }
    if (byte == 'O') {
        StartSequence(State::Ss3);
        return true;
    }
    if (byte == kReplyStartMark[1]) {
        // A reply starts as Alt+P does; the bytes after it tell which it is.
        state_ = State::ReplyStart;
        replyStartAlone_ = alone;
        replyMarkSeen_ = 0;
        return true;
    }
    return EscapeKey(byte, alone);
}

bool KeyDecoder::EscapeKey(unsigned char byte, bool alone) {
    state_ = State::Ground;
    // Esc Esc then something else: Alt+Esc, and this byte starts the next key.
    if (altHeld_) {
        Emit(key::Other);
        return false;
    }
    if (alone) {
        Emit(key::Esc);
        return false;
    }
    // A terminal sends Alt+key as Esc and the key in one write; the pair is one key, so the
    // key itself never runs (Alt+q asks nothing, Alt+x types nothing).
    altHeld_ = true;
    if (byte == kEsc) {
        state_ = State::Escape;  // Alt with a key that starts with Esc: rxvt's Alt+Up
        return true;
    }
    Ground(byte);
    return true;
}

bool KeyDecoder::ReplyStart(unsigned char byte) {
    if (byte != static_cast<unsigned char>(kReplyAfterP[replyMarkSeen_])) {
        NotAReply();
        return false;
    }
    if (++replyMarkSeen_ < kReplyAfterP.size()) return true;
    // An Esc typed alone just before the reply came in the same read is still Esc.
    GiveLoneEsc();
    BeginReply();
    return true;
}

void KeyDecoder::BeginReply() {
    state_ = State::Reply;
    reply_.clear();
    replyBegun_ = true;
}

void KeyDecoder::NotAReply() {
    if (!EscapeKey(kReplyStartMark[1], replyStartAlone_)) Ground(kReplyStartMark[1]);
    for (std::size_t i = 0; i < replyMarkSeen_; ++i) Ground(kReplyAfterP[i]);
    replyMarkSeen_ = 0;
}

// An Esc that does not end the reply starts a key: the reply is dropped, and the key is read.
bool KeyDecoder::ReplyText(unsigned char byte) {
    const bool afterEsc = state_ == State::ReplyEnd;
    if (ReplyByte(byte) != ReplyStep::Broken) return true;
    if (!afterEsc) return false;
    state_ = State::Escape;
    return Escape(byte);
}

KeyDecoder::ReplyStep KeyDecoder::ReplyByte(unsigned char byte) {
    if (state_ == State::ReplyEnd) {
        state_ = State::Ground;
        if (byte != '\\') return ReplyStep::Broken;
        terminalName_ = std::move(reply_);
        reply_.clear();
        return ReplyStep::Done;
    }
    if (byte == kEsc) {
        state_ = State::ReplyEnd;
        escEndedRead_ = false;
        return ReplyStep::More;
    }
    if (!IsReplyCharacter(byte) || reply_.size() == kMaxReplyCharacters) {
        state_ = State::Ground;
        return ReplyStep::Broken;
    }
    reply_ += static_cast<char>(byte);
    return ReplyStep::More;
}

void KeyDecoder::StartSequence(State state) {
    state_ = state;
    params_.clear();
}

bool KeyDecoder::Sequence(unsigned char byte) {
    if (state_ == State::Csi && byte == '[' && params_.empty()) {
        state_ = State::ConsoleFunction;
        return true;
    }
    const bool csi = state_ == State::Csi;
    // rxvt ends its shifted keys with "$", which is an intermediate byte elsewhere.
    const bool final = IsFinalByte(byte) || (csi && byte == '$');
    if (!final && IsParameterByte(byte)) {
        // A sequence too long to be a key gets a marker that no key table accepts.
        if (params_.size() < kMaxParams)
            params_ += static_cast<char>(byte);
        else
            params_.back() = '?';
        return true;
    }
    if (final) {
        state_ = State::Ground;
        if (csi && byte == '~' && (params_ == kPasteStart || params_ == kPasteEndNumber)) {
            GiveLoneEsc();
            // An end mark without its start is left over from a paste already given.
            pasting_ = params_ == kPasteStart;
            return true;
        }
        const std::optional<std::string> keyText =
            csi ? CsiKey(params_, byte) : Ss3Key(params_, byte);
        if (keyText) {
            Emit(*keyText);
        } else {
            GiveLoneEsc();
        }
        return true;
    }
    // A control byte or a non-ASCII byte breaks the sequence off; what came so far is dropped.
    state_ = State::Ground;
    return false;
}

bool KeyDecoder::ConsoleFunction(unsigned char byte) {
    state_ = State::Ground;
    if (IsFinalByte(byte)) {
        Emit(ConsoleFunctionKey(byte));
        return true;
    }
    return false;
}

// Only the shortest form of each code point is accepted, and no surrogates, as DecodeUtf8 does.
void KeyDecoder::StartUtf8(unsigned char lead) {
    const std::optional<Utf8Lead> form = Utf8LeadOf(lead);
    if (!form) return;  // a stray continuation byte or an impossible lead byte
    continuations_ = form->continuations;
    codePoint_ = form->bits;
    low_ = form->low;
    high_ = form->high;
    state_ = State::Utf8;
}

bool KeyDecoder::Utf8Continuation(unsigned char byte) {
    if (byte < low_ || byte > high_) {
        state_ = State::Ground;
        return false;
    }
    low_ = 0x80;
    high_ = 0xBF;
    codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
    if (--continuations_ > 0) return true;
    state_ = State::Ground;
    if (const auto code = TypedByteOf(codePoint_)) Character(static_cast<char>(*code));
    return true;
}

std::vector<std::string> DecodeKeys(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.Feed(bytes);
    decoder.InputIdle();
    std::vector<std::string> keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    return keys;
}

}  // namespace quilm

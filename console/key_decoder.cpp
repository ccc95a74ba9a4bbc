#include "console/key_decoder.h"

namespace {

// One key at the start of what was read: how many bytes it takes (at least 1), and whether
// the read ended before the key did.
struct KeySpan {
    std::size_t length = 1;
    bool unfinished = false;
};

// The bytes that may stand between the introducer of a CSI or SS3 sequence and its final
// byte: parameters (0x30-0x3F) and intermediates (0x20-0x2F). Terminals send parameters in
// SS3 too, as ESC O 2 P for Shift+F1.
bool InsideSequence(char byte) { return byte >= 0x20 && byte <= 0x3f; }

bool EndsSequence(char byte) { return byte >= '@' && byte <= '~'; }

// The span of the sequence whose body starts at `from` and runs to its final byte. Any other
// byte (a control byte, a new ESC) cuts the sequence short and is read as a key of its own.
KeySpan SpanOfSequence(std::string_view bytes, std::size_t from) {
    std::size_t end = from;
    while (end < bytes.size() && InsideSequence(bytes[end])) ++end;
    if (end == bytes.size()) return {end, true};
    return {EndsSequence(bytes[end]) ? end + 1 : end, false};
}

// The span of the escape key at the start of `bytes`, which start with ESC. ESC before
// another ESC is Esc pressed just before the key that follows, or Alt with it: either way the
// run of ESCs and that key are one key without a character, so that nothing of it is read as
// typed text.
KeySpan SpanOfEscape(std::string_view bytes) {
    std::size_t at = 1;
    while (at < bytes.size() && bytes[at] == ESCAPE) ++at;
    if (at == bytes.size()) return {at, true};
    if (bytes[at] == '[' || bytes[at] == 'O') return SpanOfSequence(bytes, at + 1);
    return {at + 1, false};  // Alt with the key of that byte
}

// The span of the key at the start of `bytes`, which are not empty, and its text in `key`.
KeySpan SplitKey(std::string_view bytes, std::string& key) {
    key.clear();
    const char first = bytes.front();
    // Ctrl+Space, Ctrl+@ and Ctrl+2 send NUL: a key press, but no character.
    if (first == NUL) return {};
    if (first == ESCAPE) {
        if (bytes.size() == 1) key.assign(1, ESCAPE);
        return SpanOfEscape(bytes);
    }
    if (first == DELETE || first == BACKSPACE) {
        key.assign(1, BACKSPACE);
        return {};
    }
    key.assign(1, first);
    return {};
}

}  // namespace

std::string DecodeKey(std::string_view bytes) {
    std::string key;
    if (!bytes.empty()) SplitKey(bytes, key);
    return key;
}

std::vector<std::string> DecodeKeys(std::string_view bytes) {
    std::vector<std::string> keys;
    std::string key;
    while (!bytes.empty()) {
        bytes.remove_prefix(SplitKey(bytes, key).length);
        if (!key.empty()) keys.push_back(key);
    }
    return keys;
}

bool EndsInsideEscapeSequence(std::string_view bytes) {
    // An ESC starts a key or the rest of a run of ESCs before one, and cuts short any sequence
    // before it: what follows the last ESC is what may still be unfinished.
    const std::size_t last = bytes.rfind(ESCAPE);
    return last != std::string_view::npos && SpanOfEscape(bytes.substr(last)).unfinished;
}

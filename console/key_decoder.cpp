#include "console/key_decoder.h"

namespace {

// CSI sequences (ESC [) end at their first byte from '@' to '~'; SS3 sequences (ESC O) are one
// byte long after the O; anything else after ESC is Alt with that key.
bool EndsSequence(char byte) { return byte >= '@' && byte <= '~'; }

// The length of the key at the start of `bytes` (at least 1), and its text in `key`.
std::size_t SplitKey(std::string_view bytes, std::string& key) {
    key.clear();
    const char first = bytes.front();
    // Ctrl+Space, Ctrl+@ and Ctrl+2 send NUL: a key press, but no character.
    if (first == NUL) return 1;
    if (first == ESCAPE) {
        if (bytes.size() == 1) {
            key.assign(1, ESCAPE);
            return 1;
        }
        if (bytes[1] == '[') {
            std::size_t end = 2;
            while (end < bytes.size() && !EndsSequence(bytes[end])) ++end;
            return end < bytes.size() ? end + 1 : end;
        }
        if (bytes[1] == 'O') return bytes.size() > 2 ? 3 : 2;
        return 2;
    }
    if (first == DELETE || first == BACKSPACE) {
        key.assign(1, BACKSPACE);
        return 1;
    }
    key.assign(1, first);
    return 1;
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
        bytes.remove_prefix(SplitKey(bytes, key));
        if (!key.empty()) keys.push_back(key);
    }
    return keys;
}

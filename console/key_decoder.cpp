#include "console/key_decoder.h"

std::string DecodeKey(std::string_view bytes) {
    if (bytes.empty()) return {};
    const char first = bytes.front();
    // Ctrl+Space, Ctrl+@ and Ctrl+2 send NUL: a key press, but no character.
    if (first == NUL) return {};
    if (first == ESCAPE) return bytes.size() == 1 ? std::string(1, ESCAPE) : std::string();
    if (first == DELETE || first == BACKSPACE) return std::string(1, BACKSPACE);
    return std::string(1, first);
}

#include "console/key_decoder.h"

std::string DecodeKey(std::string_view bytes) {
    if (bytes.empty()) return {};
    const char first = bytes.front();
    if (first == ESCAPE) return bytes.size() == 1 ? std::string(1, ESCAPE) : std::string();
    if (first == DELETE || first == BACKSPACE) return std::string(1, BACKSPACE);
    return std::string(1, first);
}

#include "app/quoted_text.h"

#include <array>
#include <cstdio>

std::string EscapedText(std::string_view text) {
    std::string escaped;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F) {
            escaped += ch;
            continue;
        }
        std::array<char, 8> escape{};
        std::snprintf(escape.data(), escape.size(), "\\x%02X", static_cast<unsigned>(byte));
        escaped += escape.data();
    }
    return escaped;
}

std::string QuotedText(std::string_view text) { return "'" + EscapedText(text) + "'"; }

#include "app/quoted_text.h"

#include <array>
#include <cstdio>

std::string Escaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        if (IsPrintableAscii(ch)) {
            escaped += ch;
            continue;
        }
        std::array<char, 8> escape{};
        std::snprintf(escape.data(), escape.size(), "\\x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(ch)));
        escaped += escape.data();
    }
    return escaped;
}

std::string Quoted(std::string_view text) {
    // Appended rather than `"'" + Escaped(text)`: GCC 12 takes a short string put behind a
    // literal that way, at -O2, for a copy that may overlap itself, and warns.
    std::string quoted = "'";
    quoted += Escaped(text);
    quoted += '\'';
    return quoted;
}

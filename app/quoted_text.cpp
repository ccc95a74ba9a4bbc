#include "app/quoted_text.h"

#include <algorithm>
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

std::string ShellWord(std::string_view text) {
    const auto plain = [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               std::string_view("_-./,:@%+=").find(ch) != std::string_view::npos;
    };
    if (!text.empty() && std::all_of(text.begin(), text.end(), plain)) return std::string(text);
    std::string word = "'";
    for (const char ch : Escaped(text)) {
        // A single quote cannot stand inside single quotes: the word closes, takes it escaped
        // and opens again.
        if (ch == '\'') {
            word += "'\\''";
        } else {
            word += ch;
        }
    }
    word += '\'';
    return word;
}

#pragma once

#include <string>
#include <string_view>

// True for the bytes of printable ASCII, the blank to the tilde.
constexpr bool IsPrintableAscii(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte >= 0x20 && byte < 0x7F;
}

// `text` with every byte that is not printable ASCII written as \xHH, so that a message never
// sends control characters to the terminal.
std::string Escaped(std::string_view text);

// Escaped(text) between single quotes: how messages name what the user gave, such as an
// option or a file.
std::string Quoted(std::string_view text);

// `text` as a word to type at a shell, for a message that suggests a command: as it stands when
// it holds only letters, digits and _ - . / , : @ % + =, else Escaped(text) between single
// quotes with each ' in it written '\''. A byte that is not printable ASCII stays \xHH, as in
// every message, so that none reaches the terminal: such a word names the file but cannot be
// typed back as it stands.
std::string ShellWord(std::string_view text);

#pragma once

#include <string>
#include <string_view>

inline constexpr char ESCAPE = '\x1b';
inline constexpr char BACKSPACE = '\b';
inline constexpr char DELETE = '\x7f';
inline constexpr char NUL = '\0';

// The key that `bytes`, read from the terminal in one go, start with, as its text: an escape
// sequence (arrows, function keys, Alt+key) and NUL (Ctrl+Space) yield the empty text, DEL and
// BS yield BS, a lone ESC is the Esc key, and any other byte is itself. What follows the first
// key is dropped.
std::string DecodeKey(std::string_view bytes);

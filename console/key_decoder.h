#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr char ESCAPE = '\x1b';
inline constexpr char BACKSPACE = '\b';
inline constexpr char DELETE = '\x7f';
inline constexpr char NUL = '\0';

// The key that `bytes`, read from the terminal in one go, start with, as its text: an escape
// sequence (arrows, function keys, Alt+key, and ESC before any of them) and NUL (Ctrl+Space)
// yield the empty text, DEL and BS yield BS, a lone ESC is the Esc key, and any other byte is
// itself. What follows the first key is dropped.
std::string DecodeKey(std::string_view bytes);

// Every key that `bytes` hold, in order, as DecodeKey reads each, leaving out the keys that
// yield no character: what a burst of typing or a pasted line gives, key by key.
std::vector<std::string> DecodeKeys(std::string_view bytes);

// True when `bytes` end inside an escape sequence, a lone ESC included: the rest of it may
// still be on its way, and until it comes the sequence yields no key and the ESC is not yet
// the Esc key.
bool EndsInsideEscapeSequence(std::string_view bytes);

#pragma once

#include <random>
#include <string>

// A seeded random byte string of up to 24 pieces of the kinds a text writer must carry:
// printable ASCII, the bytes that JSON and CSV treat apart (quote, backslash, comma, CR, LF, tab,
// blank), control bytes and DEL, and well-formed UTF-8 sequences of two to four bytes; when
// `illFormed`, also stray and random bytes, cut sequences, surrogates, overlong forms and forms
// above U+10FFFF. Without `illFormed` the string is well-formed UTF-8.
std::string RandomBytes(std::mt19937_64& random, bool illFormed);

// `bytes` in lower-case hex, two digits a byte.
std::string Hex(const std::string& bytes);

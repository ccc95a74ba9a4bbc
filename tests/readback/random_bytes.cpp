#include "tests/readback/random_bytes.h"

#include <cstdint>
#include <string_view>

namespace {

// A whole number from `low` to `high`, both included.
std::uint32_t Between(std::mt19937_64& random, std::uint32_t low, std::uint32_t high) {
    return std::uniform_int_distribution<std::uint32_t>(low, high)(random);
}

void AppendByte(std::string& out, std::uint32_t byte) { out += static_cast<char>(byte); }

// Appends a random continuation byte, 80 to BF.
void AppendContinuation(std::mt19937_64& random, std::string& out) {
    AppendByte(out, Between(random, 0x80, 0xBF));
}

// Appends the UTF-8 form of `code`, by the encoding's own rule and nothing of the program's.
void AppendCodePoint(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        AppendByte(out, code);
    } else if (code < 0x800) {
        AppendByte(out, 0xC0 | (code >> 6));
        AppendByte(out, 0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        AppendByte(out, 0xE0 | (code >> 12));
        AppendByte(out, 0x80 | ((code >> 6) & 0x3F));
        AppendByte(out, 0x80 | (code & 0x3F));
    } else {
        AppendByte(out, 0xF0 | (code >> 18));
        AppendByte(out, 0x80 | ((code >> 12) & 0x3F));
        AppendByte(out, 0x80 | ((code >> 6) & 0x3F));
        AppendByte(out, 0x80 | (code & 0x3F));
    }
}

// A random code point that UTF-8 encodes in `length` bytes, 2 to 4, never a surrogate.
std::uint32_t RandomCodePoint(std::mt19937_64& random, std::uint32_t length) {
    if (length == 2) return Between(random, 0x80, 0x7FF);
    if (length == 4) return Between(random, 0x10000, 0x10FFFF);
    const std::uint32_t code = Between(random, 0x800, 0xFFFF - 0x800);
    return code < 0xD800 ? code : code + 0x800;
}

// Appends one piece of the kind numbered `kind`: 0 to 4 well-formed, 5 to 10 ill-formed.
void AppendPiece(std::mt19937_64& random, std::string& out, std::uint32_t kind) {
    constexpr std::string_view SPECIAL = "\"\\,\r\n\t ";
    switch (kind) {
        case 0:
            AppendByte(out, Between(random, 0x20, 0x7E));
            return;
        case 1:
            out += SPECIAL[Between(random, 0, static_cast<std::uint32_t>(SPECIAL.size()) - 1)];
            return;
        case 2: {
            const std::uint32_t control = Between(random, 0, 0x20);
            AppendByte(out, control == 0x20 ? 0x7F : control);
            return;
        }
        case 3:
        case 4:
            AppendCodePoint(out, RandomCodePoint(random, Between(random, 2, 4)));
            return;
        case 5:  // a stray byte: a continuation byte or one that starts no sequence
            AppendByte(out, Between(random, 0x80, 0xFF));
            return;
        case 6: {  // a well-formed sequence cut short
            std::string whole;
            AppendCodePoint(whole, RandomCodePoint(random, Between(random, 2, 4)));
            out +=
                whole.substr(0, Between(random, 1, static_cast<std::uint32_t>(whole.size()) - 1));
            return;
        }
        case 7:  // a surrogate, U+D800 to U+DFFF
            AppendByte(out, 0xED);
            AppendByte(out, Between(random, 0xA0, 0xBF));
            AppendContinuation(random, out);
            return;
        case 8: {  // an overlong form of two, three or four bytes
            const std::uint32_t length = Between(random, 2, 4);
            if (length == 2) {
                AppendByte(out, Between(random, 0xC0, 0xC1));
            } else if (length == 3) {
                AppendByte(out, 0xE0);
                AppendByte(out, Between(random, 0x80, 0x9F));
            } else {
                AppendByte(out, 0xF0);
                AppendByte(out, Between(random, 0x80, 0x8F));
            }
            for (std::uint32_t more = length == 2 ? 1 : 2; more < length; ++more) {
                AppendContinuation(random, out);
            }
            return;
        }
        case 9:  // a form above U+10FFFF
            if (Between(random, 0, 1) == 0) {
                AppendByte(out, 0xF4);
                AppendByte(out, Between(random, 0x90, 0xBF));
            } else {
                AppendByte(out, Between(random, 0xF5, 0xF7));
                AppendContinuation(random, out);
            }
            AppendContinuation(random, out);
            AppendContinuation(random, out);
            return;
        default:
            AppendByte(out, Between(random, 0x00, 0xFF));
            return;
    }
}

}  // namespace

std::string RandomBytes(std::mt19937_64& random, bool illFormed) {
    std::string bytes;
    const std::uint32_t pieces = Between(random, 0, 24);
    for (std::uint32_t piece = 0; piece < pieces; ++piece) {
        AppendPiece(random, bytes, Between(random, 0, illFormed ? 10 : 4));
    }
    return bytes;
}

std::string Hex(const std::string& bytes) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string hex;
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        hex += DIGITS[byte >> 4U];
        hex += DIGITS[byte & 0xFU];
    }
    return hex;
}

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// U+FFFD REPLACEMENT CHARACTER as its three UTF-8 bytes: what the program's JSON and CSV output
// write, unescaped, for each maximal subpart of an ill-formed byte sequence.
inline constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// The first piece of a byte string: a well-formed UTF-8 sequence, or the maximal subpart of an
// ill-formed one, the longest start of a well-formed sequence that is there, or else one byte.
struct Utf8Piece {
    std::size_t size = 0;  // the bytes it spans, 1 to 4
    bool valid = false;    // a well-formed sequence, to be passed on as it stands
};

// The piece that `bytes`, which must not be empty, starts with, by the well-formed sequences
// of Unicode's table 3-7: no overlong form, no surrogate U+D800-DFFF, nothing above U+10FFFF.
Utf8Piece FirstUtf8Piece(std::string_view bytes);

// Appends `bytes` to `out` as valid UTF-8: each ASCII byte for which `escaped(byte)` holds is
// written by `escape(out, byte)`, the rest of the well-formed sequences are copied as they
// stand, and each maximal subpart of an ill-formed one becomes one U+FFFD, as Unicode's
// practice for substituting them has it.
template <typename Escaped, typename Escape>
void AppendValidUtf8(std::string& out, std::string_view bytes, Escaped escaped, Escape escape) {
    std::size_t copied = 0;  // where the run of bytes still to be copied as they stand begins
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) {
            if (!escaped(byte)) {
                ++at;
                continue;
            }
            out.append(bytes.substr(copied, at - copied));
            escape(out, byte);
            copied = ++at;
            continue;
        }
        const Utf8Piece piece = FirstUtf8Piece(bytes.substr(at));
        at += piece.size;
        if (piece.valid) continue;
        out.append(bytes.substr(copied, at - piece.size - copied));
        out += REPLACEMENT_CHARACTER;
        copied = at;
    }
    out.append(bytes.substr(copied));
}

// Appends `bytes` to `out` with each maximal subpart of an ill-formed sequence replaced by one
// U+FFFD and everything else as it stands.
void AppendValidUtf8(std::string& out, std::string_view bytes);

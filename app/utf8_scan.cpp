#include "app/utf8_scan.h"

Utf8Piece FirstUtf8Piece(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {1, true};
    // A continuation byte, C0, C1 (which could only start overlong forms) and F5 to FF start
    // no sequence: each is a maximal subpart of its own.
    if (lead < 0xC2 || lead > 0xF4) return {1, false};
    // The sequence's length and the range of its second byte, which rules out the overlong
    // forms (E0, F0), the surrogates (ED) and what lies above U+10FFFF (F4); every later byte
    // is a continuation byte, 80 to BF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead <= 0xDF) {
        length = 2;
    } else if (lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    std::size_t size = 1;
    for (; size < length && size < bytes.size(); ++size) {
        const auto next = static_cast<unsigned char>(bytes[size]);
        if (next < low || next > high) break;
        low = 0x80;
        high = 0xBF;
    }
    return {size, size == length};
}

void AppendValidUtf8(std::string& out, std::string_view bytes) {
    AppendValidUtf8(
        out, bytes, [](unsigned char) { return false; }, [](std::string&, unsigned char) {});
}

#include "app/json_text.h"

#include <array>
#include <charconv>

#include "app/utf8_scan.h"

namespace {

// For each ASCII byte, whether JSON takes it inside a string only escaped: the control
// characters, the quote and the backslash, and DEL, so that no control character reaches
// whoever reads the line on a terminal. A table, as it is asked of every byte.
constexpr std::array<bool, 0x80> NEEDS_ESCAPE = [] {
    std::array<bool, 0x80> table{};
    for (std::size_t byte = 0; byte < 0x20; ++byte) table[byte] = true;
    table['"'] = true;
    table['\\'] = true;
    table[0x7F] = true;
    return table;
}();

// Appends the escape of a byte that NEEDS_ESCAPE marks: the short form where JSON has one.
void AppendEscape(std::string& out, unsigned char byte) {
    switch (byte) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            break;
    }
    constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
    out += "\\u00";
    out += HEX_DIGITS[byte >> 4U];
    out += HEX_DIGITS[byte & 0xFU];
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view bytes) {
    out += '"';
    // Lambdas rather than a function, so that the test of every byte is inlined.
    AppendValidUtf8(
        out, bytes, [](unsigned char byte) { return NEEDS_ESCAPE[byte]; },
        [](std::string& escaped, unsigned char byte) { AppendEscape(escaped, byte); });
    out += '"';
}

JsonObject& JsonObject::String(std::string_view name, std::string_view value) {
    Name(name);
    AppendJsonString(out_, value);
    return *this;
}

JsonObject& JsonObject::Integer(std::string_view name, std::int64_t value) {
    Name(name);
    std::array<char, 24> digits{};  // enough for -9223372036854775808
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out_.append(digits.data(), written.ptr);
    return *this;
}

JsonObject& JsonObject::Boolean(std::string_view name, bool value) {
    Name(name);
    out_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::Null(std::string_view name) {
    Name(name);
    out_ += "null";
    return *this;
}

void JsonObject::Name(std::string_view name) {
    if (!first_) out_ += ',';
    first_ = false;
    AppendJsonString(out_, name);
    out_ += ':';
}

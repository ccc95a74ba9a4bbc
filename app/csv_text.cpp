#include "app/csv_text.h"

#include <array>
#include <charconv>

#include "app/utf8_scan.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// True when `field` is read back as it stands only between double quotes.
bool NeedsQuotes(std::string_view field) {
    if (field.empty()) return false;
    if (IsBlank(field.front()) || IsBlank(field.back())) return true;
    // One pass that tests each byte against the four, where find_first_of would search the
    // four for each byte.
    for (const char ch : field) {
        if (ch == ',' || ch == '"' || ch == '\r' || ch == '\n') return true;
    }
    return false;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
    if (!NeedsQuotes(field)) {
        AppendValidUtf8(out, field);
        return;
    }
    out += '"';
    AppendValidUtf8(
        out, field, [](unsigned char byte) { return byte == '"'; },
        [](std::string& quoted, unsigned char) { quoted += "\"\""; });
    out += '"';
}

CsvRecord& CsvRecord::Field(std::string_view field) {
    Separate();
    AppendCsvField(out_, field);
    return *this;
}

CsvRecord& CsvRecord::Integer(std::int64_t value) {
    Separate();
    std::array<char, 24> digits{};  // enough for -9223372036854775808
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out_.append(digits.data(), written.ptr);
    return *this;
}

void CsvRecord::End() {
    if (fields_ == 1 && out_.size() == start_) out_ += "\"\"";
    out_ += "\r\n";
}

void CsvRecord::Separate() {
    if (fields_ > 0) out_ += ',';
    ++fields_;
}

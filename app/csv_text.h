#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Appends `field` to `out` as one field of RFC 4180 CSV: enclosed in double quotes, each double
// quote in it doubled, when it holds a comma, a double quote, CR or LF or starts or ends with a
// blank (space or tab, which spreadsheets would trim), else as it stands. Each maximal subpart
// of an ill-formed UTF-8 sequence becomes one U+FFFD, so that a reader that decodes the text as
// UTF-8 takes every record; other bytes, control characters included, pass unchanged.
void AppendCsvField(std::string& out, std::string_view field);

// One CSV record at the end of a caller's string: its fields in the order they are added, joined
// by commas, and the CR LF of RFC 4180 once it is ended. It allocates nothing of its own: only
// `out` grows.
class CsvRecord {
public:
    // Opens a record at the end of `out`, which outlives the record.
    explicit CsvRecord(std::string& out) : out_(out), start_(out.size()) {}
    CsvRecord(const CsvRecord&) = delete;
    CsvRecord& operator=(const CsvRecord&) = delete;

    // Adds a field of `field`'s bytes, written by AppendCsvField.
    CsvRecord& Field(std::string_view field);
    // Adds a field of the number `value` in decimal.
    CsvRecord& Integer(std::int64_t value);
    // Ends the record with CR LF; a record of one empty field is written as "" so that a reader
    // does not take it for a blank line, which is what a record without fields is.
    void End();

private:
    // Writes the comma before every field but the first.
    void Separate();

    std::string& out_;
    std::size_t start_;       // where the record begins in `out_`
    std::size_t fields_ = 0;  // the fields added so far
};

// CSV fields of any bytes, and the records they make, as RFC 4180 writes them.
#include "app/csv_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// U+FFFD as AppendCsvField writes it: its own UTF-8 bytes.
const std::string R = "\xEF\xBF\xBD";

// Quotes are expected for a comma, a double quote, CR or LF anywhere in the field, and for a blank
// or tab at either end. Malformed UTF-8 becomes one R per maximal subpart: F0 9F 98 is a single
// cut sequence and gives one R, while ED A0 80 gives three, since A0 cannot follow ED.
TEST(CsvText, FieldsAreQuotedOnlyWhenAReaderNeedsIt) {
    struct Case {
        std::string name;
        std::string field;
        std::string expected;
    };
    // The s suffix on the control character case keeps its final NUL; a plain literal would end
    // the string before it. In the C3 case the double quote after the cut byte is not swallowed:
    // it is still doubled and still forces quotes.
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"a puzzle line", "004008057", "004008057"},
        {"a blank inside", "a b", "a b"},
        {"what needs no quotes", "x;y'z|\\/#=", "x;y'z|\\/#="},
        {"a comma", "a,b", "\"a,b\""},
        {"a comma alone", ",", "\",\""},
        {"a double quote, doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a double quote alone", "\"", "\"\"\"\""},
        {"two double quotes", "\"\"", "\"\"\"\"\"\""},
        {"a line feed", "a\nb", "\"a\nb\""},
        {"a carriage return", "a\rb", "\"a\rb\""},
        {"CR LF", "a\r\nb", "\"a\r\nb\""},
        {"a leading blank", " a", "\" a\""},
        {"a trailing blank", "a ", "\"a \""},
        {"a blank alone", " ", "\" \""},
        {"a leading tab", "\ta", "\"\ta\""},
        {"a trailing tab", "a\t", "\"a\t\""},
        {"a tab inside", "a\tb", "a\tb"},
        {"other control characters as they stand", "\x1B[0m\x7F\0"s, "\x1B[0m\x7F\0"s},
        {"well-formed UTF-8 as it stands", "caf\xC3\xA9 \xF0\x9F\x98\x80",
         "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"a stray byte", "a\xFF", "a" + R},
        {"a surrogate", "\xED\xA0\x80", R + R + R},
        {"a cut sequence", "\xF0\x9F\x98", R},
        {"an overlong form", "\xC0\xAF", R + R},
        {"a cut sequence before a comma", "\xE2\x82,", "\"" + R + ",\""},
        {"a cut sequence before a double quote", "\xC3\"", "\"" + R + "\"\"\""},
        {"a stray byte after a leading blank", " \x80", "\" " + R + "\""},
        {"a trailing stray byte is no blank", "\x80", R},
        {"Unicode's example of maximal subparts",
         "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "a" + R + R + R + "b" + R + "c" + R + R + "d"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendCsvField(out, c.field);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(CsvText, RecordJoinsItsFieldsWithCommasAndEndsWithCrLf) {
    std::string out = "line,status\r\n";
    // Integer comes first here, so it must write no comma, and the empty field between two others
    // shows only as two commas in a row.
    CsvRecord(out).Integer(3).Field("a,b").Field("").Field("say \"hi\"").Field("end").End();
    EXPECT_EQ(out, "line,status\r\n3,\"a,b\",,\"say \"\"hi\"\"\",end\r\n");
}

// A lone empty field written bare would be just CR LF, the same as a record with no field, so it
// alone gets quotes; with two fields the comma already tells them apart.
TEST(CsvText, RecordsOfEmptyFieldsStayRecords) {
    struct Case {
        std::string name;
        std::vector<std::string> fields;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"no field: a blank line", {}, "\r\n"},  {"one empty field, quoted", {""}, "\"\"\r\n"},
        {"two empty fields", {"", ""}, ",\r\n"}, {"an empty field last", {"a", ""}, "a,\r\n"},
        {"one field", {"a"}, "a\r\n"},
    };
    for (const Case& c : cases) {
        // Text already in the string shows that a record counts its own fields: the first gets no
        // comma although the string is not empty.
        std::string out = "x\r\n";
        CsvRecord record(out);
        for (const std::string& field : c.fields) record.Field(field);
        record.End();
        EXPECT_EQ(out, "x\r\n" + c.expected) << c.name;
    }
}

TEST(CsvText, RecordWritesIntegersInDecimal) {
    struct Case {
        std::int64_t value;
        std::string expected;
    };
    // The lowest value has no positive counterpart in 64 bits, so writing it by negating first
    // would overflow.
    const std::vector<Case> cases = {
        {0, "0"},
        {-42, "-42"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        std::string out;
        // The field before the number makes Integer write the separating comma itself.
        CsvRecord(out).Field("n").Integer(c.value).End();
        EXPECT_EQ(out, "n," + c.expected + "\r\n") << c.value;
    }
}

}  // namespace

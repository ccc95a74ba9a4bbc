// JSON string literals of any bytes, and the objects of one JSON Lines line.
#include "app/json_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// U+FFFD as AppendJsonString writes it: its own UTF-8 bytes.
const std::string R = "\xEF\xBF\xBD";

// The literal AppendJsonString appends for `bytes`.
std::string Literal(const std::string& bytes) {
    // Starts empty, so the result is exactly what one call appends, the enclosing quotes included.
    std::string out;
    AppendJsonString(out, bytes);
    return out;
}

TEST(JsonText, StringsOfAsciiAndControlCharacters) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string expected;
    };
    // The cases with NUL need the s suffix: a std::string built from a plain literal ends at the
    // first NUL, so "a\0b" would test just "a".
    const std::vector<Case> cases = {
        {"empty", "", R"("")"},
        {"letters and digits", "Abc 123", R"("Abc 123")"},
        {"every printable byte that passes", " !#$%&'()*+,-./:;<=>?@[]^_`{|}~",
         R"(" !#$%&'()*+,-./:;<=>?@[]^_`{|}~")"},
        {"a double quote", "\"", R"("\"")"},
        {"a backslash", "\\", R"("\\")"},
        {"a backslash before a quote", "\\\"", R"("\\\"")"},
        {"NUL", "\0"s, R"("\u0000")"},
        {"NUL between letters", "a\0b"s, R"("a\u0000b")"},
        {"U+0001", "\x01", R"("\u0001")"},
        {"backspace", "\b", R"("\b")"},
        {"tab", "\t", R"("\t")"},
        {"line feed", "\n", R"("\n")"},
        {"vertical tab", "\v", R"("\u000b")"},
        {"form feed", "\f", R"("\f")"},
        {"carriage return", "\r", R"("\r")"},
        {"CR LF", "a\r\nb", R"("a\r\nb")"},
        {"escape", "\x1B[2J", R"("\u001b[2J")"},
        {"U+001F, the last control character", "\x1F", R"("\u001f")"},
        {"DEL", "\x7F", R"("\u007f")"},
        {"a line of a puzzle file's fault", "puzzles.txt:5: 'x' in column 41",
         R"("puzzles.txt:5: 'x' in column 41")"},
    };
    for (const Case& c : cases) EXPECT_EQ(Literal(c.bytes), c.expected) << c.name;
}

// Needs no expected field, as the output is the input between quotes.
TEST(JsonText, WellFormedUtf8PassesAsItStands) {
    struct Case {
        std::string name;
        std::string bytes;
    };
    // Holds the first and last code point of each sequence length (C2 80 and DF BF, E0 A0 80 and
    // EF BF BF, F0 90 80 80 and F4 8F BF BF) and both neighbours of the surrogates, so a range
    // check off by one fails here.
    const std::vector<Case> cases = {
        {"U+0080, a control character of Latin-1 that is valid UTF-8", "\xC2\x80"},
        {"e acute", "caf\xC3\xA9"},
        {"U+07FF", "\xDF\xBF"},
        {"U+0800", "\xE0\xA0\x80"},
        {"the euro sign", "\xE2\x82\xAC"},
        {"U+2028, the line separator", "\xE2\x80\xA8"},
        {"U+D7FF, below the surrogates", "\xED\x9F\xBF"},
        {"U+E000, above the surrogates", "\xEE\x80\x80"},
        {"a byte-order mark", "\xEF\xBB\xBF"},
        {"U+FFFD itself", "\xEF\xBF\xBD"},
        {"U+FFFF", "\xEF\xBF\xBF"},
        {"U+10000", "\xF0\x90\x80\x80"},
        {"a grinning face", "\xF0\x9F\x98\x80"},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF"},
        {"a mix with ASCII", "x\xC3\xA9y\xF0\x9F\x98\x80z"},
    };
    for (const Case& c : cases) EXPECT_EQ(Literal(c.bytes), '"' + c.bytes + '"') << c.name;
}

// A maximal subpart is the longest start of some well-formed sequence, or a single byte where
// there is none. E2 82 could go on to E2 82 AC, so the two bytes give one replacement; in E0 80 80
// no 80 may follow E0, so each byte gives its own.
TEST(JsonText, EachMaximalSubpartOfIllFormedUtf8BecomesOneReplacement) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string expected;
    };
    // The byte that breaks a sequence is read afresh: after C3 a quote must still come out
    // escaped, or it would end the literal early. Unicode's example splits as 61, F1 80 80, E1 80,
    // C2, 62, 80, 63, 80, BF, 64. Where a letter such as 'a' follows a hex escape, the literal is
    // split, since the escape would take it as another digit.
    const std::vector<Case> cases = {
        {"a stray continuation byte", "\x80", '"' + R + '"'},
        {"stray continuation bytes, one each", "\x80\xBF\x90", '"' + R + R + R + '"'},
        {"C0, an overlong NUL", "\xC0\x80", '"' + R + R + '"'},
        {"C1", "\xC1\xBF", '"' + R + R + '"'},
        {"overlong three bytes, E0 80", "\xE0\x80\x80", '"' + R + R + R + '"'},
        {"overlong three bytes, E0 9F", "\xE0\x9F\xBF", '"' + R + R + R + '"'},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", '"' + R + R + R + R + '"'},
        {"the surrogate U+D800", "\xED\xA0\x80", '"' + R + R + R + '"'},
        {"the surrogate U+DFFF", "\xED\xBF\xBF", '"' + R + R + R + '"'},
        {"a surrogate pair in CESU-8", "\xED\xA0\xBD\xED\xB8\x80",
         '"' + R + R + R + R + R + R + '"'},
        {"U+110000", "\xF4\x90\x80\x80", '"' + R + R + R + R + '"'},
        {"F5", "\xF5\x80\x80\x80", '"' + R + R + R + R + '"'},
        {"an old five-byte form", "\xF8\x88\x80\x80\x80", '"' + R + R + R + R + R + '"'},
        {"FE and FF", "\xFE\xFF", '"' + R + R + '"'},
        {"two bytes cut at the end", "ab\xC3", "\"ab" + R + '"'},
        {"three bytes cut after two", "\xE2\x82", '"' + R + '"'},
        {"four bytes cut after three", "\xF0\x9F\x98", '"' + R + '"'},
        {"a cut sequence before a letter",
         "\xE2\x82"
         "a",
         '"' + R + "a\""},
        {"a cut sequence before a whole one", "\xF0\x9F\xC3\xA9", '"' + R + "\xC3\xA9\""},
        {"a lead before a whole sequence of its own kind", "\xC3\xC3\xA9", '"' + R + "\xC3\xA9\""},
        {"a cut sequence before a quote", "\xC3\"", '"' + R + "\\\"\""},
        {"a cut sequence before a line feed", "\xE2\x82\n", '"' + R + "\\n\""},
        {"a cut sequence before NUL", "\xF0\x9F\x98\0"s, '"' + R + "\\u0000\""},
        {"Unicode's example of maximal subparts",
         "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "\"a" + R + R + R + "b" + R + "c" + R + R + "d\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Literal(c.bytes), c.expected) << c.name;
}

// Literal begins with an empty string, so the tables above can't tell appending from overwriting;
// this can.
TEST(JsonText, AppendsAfterWhatTheStringHolds) {
    std::string out = "{\"a\":";
    AppendJsonString(out, "b\n");
    EXPECT_EQ(out, "{\"a\":\"b\\n\"");
}

TEST(JsonText, ObjectWritesItsFieldsInOrderOnOneLine) {
    std::string out;
    JsonObject(out)
        .String("puzzle", "004008057")
        .Integer("line", 3)
        .Boolean("solved", true)
        .Boolean("unique", false)
        .Null("solution")
        .End();
    // The line feed that End writes stands in an ordinary literal, because in a raw one \n is a
    // backslash and an n.
    EXPECT_EQ(out, R"({"puzzle":"004008057","line":3,"solved":true,"unique":false,"solution":null})"
                   "\n");
}

// A name takes the same path as a value: its quotes and tab are escaped and its stray FF becomes
// U+FFFD.
TEST(JsonText, ObjectEscapesNamesAsValues) {
    std::string out;
    JsonObject(out).String("a \"name\"\t\xFF", "\x7F").End();
    EXPECT_EQ(out, R"({"a \"name\"\t)" + R +
                       R"(":"\u007f"})"
                       "\n");
}

// Each object starts its own list of fields: the second one's first field gets no comma, though
// the text already holds other lines. Calls made as separate statements write the same as chained
// ones.
TEST(JsonText, ObjectWithoutFieldsAndObjectsOneAfterAnother) {
    std::string out = "first line\n";
    JsonObject(out).End();
    JsonObject second(out);
    second.Integer("n", 1);
    second.End();
    EXPECT_EQ(out, "first line\n{}\n{\"n\":1}\n");
}

TEST(JsonText, ObjectWritesIntegersInDecimal) {
    struct Case {
        std::int64_t value;
        std::string expected;
    };
    // The limits must come out digit for digit, which a detour through double would round; the
    // minimum also has no positive counterpart in 64 bits, so negating it first would overflow.
    const std::vector<Case> cases = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {50000, "50000"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        // A new string for each case, as objects append to what is there.
        std::string out;
        JsonObject(out).Integer("n", c.value).End();
        EXPECT_EQ(out, "{\"n\":" + c.expected + "}\n") << c.value;
    }
}

}  // namespace

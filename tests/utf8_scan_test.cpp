// The first piece of a byte string: a well-formed UTF-8 sequence, or the maximal subpart of an
// ill-formed one that one U+FFFD replaces.
#include "app/utf8_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Pins both what the scan accepts and how far it reads before it gives up. The valid cases sit on
// the edges of each sequence length and of the surrogate gap; the invalid ones lie just past those
// edges or break off midway.
TEST(Utf8Scan, FirstPieceIsTheWellFormedSequenceOrTheMaximalSubpart) {
    struct Case {
        std::string name;
        std::string bytes;
        // For an ill-formed piece, the bytes that one replacement stands for. It is at least 1 in
        // each case, so a caller that steps by it moves on.
        std::size_t size;
        bool valid;
    };
    // The s suffix keeps the NUL, at which a plain literal would end. The split literal keeps the
    // letter a from being read as a third hex digit of \x9F. Some leads narrow the range of their
    // second byte: E0 9F BF would decode to U+07FF, which fits in two bytes, so the piece ends
    // after E0 with size 1. In F1 80 41 80 the second byte is good and the third is not, which
    // gives size 2.
    const std::vector<Case> cases = {
        {"NUL", "\0"s, 1, true},
        {"ASCII, the rest not looked at", "a\xFF", 1, true},
        {"DEL", "\x7F", 1, true},
        {"U+0080, the lowest of two bytes", "\xC2\x80", 2, true},
        {"U+07FF, the highest of two bytes", "\xDF\xBF", 2, true},
        {"U+0800, the lowest of three bytes", "\xE0\xA0\x80", 3, true},
        {"U+D7FF, below the surrogates", "\xED\x9F\xBF", 3, true},
        {"U+E000, above the surrogates", "\xEE\x80\x80", 3, true},
        {"U+FFFF", "\xEF\xBF\xBF", 3, true},
        {"U+10000, the lowest of four bytes", "\xF0\x90\x80\x80", 4, true},
        {"U+10FFFF, the highest code point", "\xF4\x8F\xBF\xBF", 4, true},
        {"a sequence followed by more", "\xC3\xA9\xC3\xA9", 2, true},
        {"a continuation byte", "\x80", 1, false},
        {"the highest continuation byte", "\xBF\x80", 1, false},
        {"C0, an overlong lead", "\xC0\x80", 1, false},
        {"C1, an overlong lead", "\xC1\xBF", 1, false},
        {"F5, above U+10FFFF", "\xF5\x80\x80\x80", 1, false},
        {"FF", "\xFF", 1, false},
        {"E0 80, overlong three bytes", "\xE0\x80\x80", 1, false},
        {"E0 9F, overlong three bytes", "\xE0\x9F\xBF", 1, false},
        {"ED A0, the surrogate U+D800", "\xED\xA0\x80", 1, false},
        {"ED BF, the surrogate U+DFFF", "\xED\xBF\xBF", 1, false},
        {"F0 8F, overlong four bytes", "\xF0\x8F\xBF\xBF", 1, false},
        {"F4 90, U+110000", "\xF4\x90\x80\x80", 1, false},
        {"two bytes cut at the end", "\xC3", 1, false},
        {"three bytes cut after two", "\xE2\x82", 2, false},
        {"four bytes cut after three", "\xF0\x9F\x98", 3, false},
        {"four bytes cut after two by ASCII",
         "\xF0\x9F"
         "a",
         2, false},
        {"three bytes cut by a new lead", "\xE2\x82\xC3\xA9", 2, false},
        {"four bytes whose third byte is no continuation", "\xF1\x80\x41\x80", 2, false},
        {"four bytes whose last byte is no continuation", "\xF1\x80\x80\xC0", 3, false},
    };
    for (const Case& c : cases) {
        const Utf8Piece piece = FirstUtf8Piece(c.bytes);
        EXPECT_EQ(piece.size, c.size) << c.name;
        EXPECT_EQ(piece.valid, c.valid) << c.name;
    }
}

// Runs the scan over whole strings, where the bytes left after an ill-formed piece are judged
// afresh.
TEST(Utf8Scan, AppendsWithEachMaximalSubpartReplacedOnce) {
    const std::string r(REPLACEMENT_CHARACTER);
    struct Case {
        std::string name;
        std::string bytes;
        std::string expected;
    };
    // The number of replacements follows from the pieces. ED A0 80 gives three, because A0 cannot
    // follow ED and neither A0 nor 80 can start a sequence, while F0 9F 98 at the end gives one,
    // being a good start cut short. In the last case F1 80 80, E1 80 and C2 give one each, and the
    // stray 80 and BF one each.
    const std::vector<Case> cases = {
        {"nothing", "", ""},
        {"ASCII and control bytes as they stand", "a\"\\\n\0\x7F"s, "a\"\\\n\0\x7F"s},
        {"well-formed sequences as they stand", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a stray byte between letters", "a\x80z", "a" + r + "z"},
        {"two stray bytes", "\x80\xBF", r + r},
        {"an overlong NUL", "\xC0\x80", r + r},
        {"a surrogate", "\xED\xA0\x80", r + r + r},
        {"a cut sequence at the end", "ab\xF0\x9F\x98", "ab" + r},
        // Unicode's own example of maximal subparts, from its chapter on conformance.
        {"61 F1 80 80 E1 80 C2 62 80 63 80 BF 64",
         "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "a" + r + r + r + "b" + r + "c" + r + r + "d"},
    };
    for (const Case& c : cases) {
        // Text already there shows that the call appends and leaves earlier output alone.
        std::string out = "before:";
        AppendValidUtf8(out, c.bytes);
        EXPECT_EQ(out, "before:" + c.expected) << c.name;
    }
}

}  // namespace

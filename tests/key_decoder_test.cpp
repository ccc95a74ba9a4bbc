#include "console/key_decoder.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyDecoderTest, BytesReadAtOnceToTheKeyTheyStartWith) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string key;
    };
    const Case cases[] = {
        // Characters
        {"a letter", "t", "t"},
        {"upper case stays upper case", "T", "T"},
        {"a digit", "7", "7"},
        {"Enter", "\r", "\r"},
        {"a byte above 127", "\xe9", "\xe9"},
        {"Ctrl+Z is an ordinary key", "\x1a", "\x1a"},
        // Backspace
        {"DEL", "\x7f", "\b"},
        {"BS", "\b", "\b"},
        // Escape sequences yield no character
        {"arrow up", "\x1b[A", ""},
        {"arrow in application mode", "\x1bOB", ""},
        {"F5", "\x1b[15~", ""},
        {"Alt+x", "\x1bx", ""},
        {"lone ESC", "\x1b", "\x1b"},
        // NUL (Ctrl+Space, Ctrl+@, Ctrl+2) is a key press without a character
        {"NUL", std::string(1, '\0'), ""},
        {"NUL then a letter", std::string("\0y", 2), ""},
        {"a letter then NUL", std::string("n\0", 2), "n"},
        // Only the first key counts
        {"two letters", "ab", "a"},
        {"letter then arrow", "y\x1b[A", "y"},
        {"arrow then letter", "\x1b[Ay", ""},
        {"DEL then digit",
         "\x7f"
         "5",
         "\b"},
        // Nothing read
        {"nothing", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeKey(c.bytes), c.key) << c.name;
}

// The keys of a burst, joined with "|" for a readable comparison.
std::string Joined(const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& key : keys) joined += (joined.empty() ? "" : "|") + key;
    return joined;
}

TEST(KeyDecoderTest, ABurstReadAtOnceToEveryKeyWithACharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string keys;  // joined with "|"
    };
    const Case cases[] = {
        {"nothing", "", ""},
        {"one letter", "t", "t"},
        {"a pasted line keeps its order", "5.3\r\n", "5|.|3|\r|\n"},
        {"DEL and BS are both Backspace", "1\x7f\b2", "1|\b|\b|2"},
        // Keys without a character are left out, whatever their length
        {"arrows between digits", "1\x1b[A2\x1bOB3", "1|2|3"},
        {"a function key with parameters", "\x1b[15;2~9", "9"},
        {"Alt+x takes its letter with it", "\x1bx4", "4"},
        {"NUL",
         std::string("7\0"
                     "8",
                     3),
         "7|8"},
        {"a lone ESC at the end", "0\x1b", "0|\x1b"},
        {"an unfinished sequence at the end", "6\x1b[1;", "6"},
    };
    for (const Case& c : cases) EXPECT_EQ(Joined(DecodeKeys(c.bytes)), c.keys) << c.name;
}

}  // namespace

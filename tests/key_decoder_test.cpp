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

}  // namespace

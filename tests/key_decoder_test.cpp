#include "console/key_decoder.h"

#include <gtest/gtest.h>

namespace {

// ESC as Alt sends it before a key, kept apart from a digit that follows: "\x1b5" reads as
// one hex escape.
const std::string ALT = "\x1b";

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
        {"Alt+5", ALT + "5", ""},
        {"lone ESC", "\x1b", "\x1b"},
        // ESC pressed just before a sequence arrives with it in one read
        {"ESC then F5 (also Alt+F5 on rxvt)", "\x1b\x1b[15~", ""},
        {"ESC then Ctrl+Right", "\x1b\x1b[1;5C", ""},
        {"ESC then an arrow in application mode", "\x1b\x1bOA", ""},
        {"ESC then Alt+5", "\x1b" + ALT + "5", ""},
        {"ESC twice", "\x1b\x1b", ""},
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
        {"Alt+5 is no digit", ALT + "56", "6"},
        {"a lone ESC at the end", "0\x1b", "0|\x1b"},
        // CSI: parameters 0x30-0x3F and intermediates 0x20-0x2F up to a final byte 0x40-0x7E
        {"CSI with private parameters (SGR mouse)", "\x1b[<0;12;5M1", "1"},
        {"CSI with an intermediate", "\x1b[12 @2", "2"},
        {"CSI ending at the lowest final byte", "\x1b[5@3", "3"},
        {"CSI ending at the highest final byte", "\x1b[15~4", "4"},
        {"CSI cut short by a control byte", "\x1b[12\r", "\r"},
        {"CSI cut short by the next sequence", "\x1b[1\x1b[A5", "5"},
        // SS3: ESC O and its final byte, with the parameters some terminals put between
        {"SS3 F1", "\x1bOP6", "6"},
        {"SS3 Shift+F1 with a parameter", "\x1bO2P7", "7"},
        // ESC before a sequence: no key for either, and no digit from the sequence
        {"ESC then F5", "\x1b\x1b[15~", ""},
        {"ESC then Ctrl+Right", "\x1b\x1b[1;5C", ""},
        {"ESC then an SS3 arrow", "\x1b\x1bOB8", "8"},
        {"ESC then Shift+F1 with a parameter", "\x1b\x1bO2P", ""},
        {"ESC then Alt+5", "\x1b" + ALT + "5", ""},
        {"ESC twice before F5", "\x1b\x1b\x1b[15~9", "9"},
        {"a held Esc's run before F5", std::string(100000, '\x1b') + "[15~9", "9"},
        // Several sequences in one read, with the keys typed between them
        {"a run of sequences", "\x1b[A\x1b[15~\x1bOP\x1b\x1b[1;5C\x1bx", ""},
        {"digits between sequences keep their order",
         "1\x1b\x1b[15~2\x1b[1;5C3\x1bOB4\x1b" + ALT + "56", "1|2|3|4|6"},
        // A sequence cut at the end of what was read yields nothing of it
        {"an unfinished sequence at the end", "6\x1b[1;", "6"},
        {"an unfinished SS3 at the end", "6\x1bO", "6"},
        {"an unfinished SS3 parameter at the end", "6\x1bO2", "6"},
        {"ESC then an unfinished sequence at the end", "6\x1b\x1b[15", "6"},
        {"ESC twice at the end", "6\x1b\x1b", "6"},
    };
    for (const Case& c : cases) EXPECT_EQ(Joined(DecodeKeys(c.bytes)), c.keys) << c.name;
}

TEST(KeyDecoderTest, TellsWhetherReadBytesEndInsideAnEscapeSequence) {
    struct Case {
        const char* name;
        std::string bytes;
        bool inside;
    };
    const Case cases[] = {
        // The rest of the sequence may still come
        {"a lone ESC", "\x1b", true},
        {"CSI without its final byte", "\x1b[", true},
        {"CSI parameters without the final byte", "\x1b[1;5", true},
        {"SS3 without its final byte", "\x1bO", true},
        {"SS3 parameter without the final byte", "\x1bO2", true},
        {"ESC twice", "\x1b\x1b", true},
        {"ESC then an unfinished CSI", "\x1b\x1b[15", true},
        {"a finished sequence then ESC", "\x1b[A\x1b", true},
        {"a digit then an unfinished CSI", "5\x1b[1;", true},
        // Nothing is missing
        {"nothing", "", false},
        {"a digit", "5", false},
        {"an arrow", "\x1b[A", false},
        {"F5", "\x1b[15~", false},
        {"ESC then F5", "\x1b\x1b[15~", false},
        {"SS3 F1", "\x1bOP", false},
        {"Alt+x", "\x1bx", false},
        {"a digit after a sequence", "\x1b[15~5", false},
        {"a CSI cut short by Enter", "\x1b[1\r", false},
    };
    for (const Case& c : cases) EXPECT_EQ(EndsInsideEscapeSequence(c.bytes), c.inside) << c.name;
}

}  // namespace

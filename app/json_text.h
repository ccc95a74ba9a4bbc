#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends `bytes` to `out` as a JSON string literal, quotes included: `"` and `\` escaped, the
// control characters below 0x20 as \b, \t, \n, \f, \r or \u00XX and DEL as \u007f (hex digits
// in lower case), each maximal subpart of an ill-formed UTF-8 sequence as one U+FFFD written as
// its own three UTF-8 bytes, and everything else, well-formed UTF-8 of any length, as it stands;
// what it appends is always valid UTF-8 and valid JSON.
void AppendJsonString(std::string& out, std::string_view bytes);

// One JSON object written as one line of JSON Lines at the end of a caller's string: its fields
// in the order they are added, each name escaped as AppendJsonString escapes a value, no blank
// between tokens, and "}\n" once it is ended. It allocates nothing of its own: only `out`
// grows. Names are the caller's to keep apart.
class JsonObject {
public:
    // Opens an object at the end of `out`, which outlives the object.
    explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    // Adds the field `name` with a string of `value`'s bytes.
    JsonObject& String(std::string_view name, std::string_view value);
    // Adds the field `name` with the number `value` in decimal.
    JsonObject& Integer(std::string_view name, std::int64_t value);
    // Adds the field `name` with true or false.
    JsonObject& Boolean(std::string_view name, bool value);
    // Refused, so that a string given to Boolean by mistake does not turn into true.
    JsonObject& Boolean(std::string_view name, const void* value) = delete;
    // Adds the field `name` with null.
    JsonObject& Null(std::string_view name);
    // Closes the object and ends its line; nothing is to be added after.
    void End() { out_ += "}\n"; }

private:
    // Writes the comma before every field but the first, the name and its colon.
    void Name(std::string_view name);

    std::string& out_;
    bool first_ = true;
};

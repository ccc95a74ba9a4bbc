#pragma once

#include <string>
#include <string_view>

// `text` with every byte that is not printable ASCII written as \xHH, so that a message
// never sends control characters to the terminal.
std::string EscapedText(std::string_view text);

// EscapedText between single quotes, as messages name what the user gave.
std::string QuotedText(std::string_view text);

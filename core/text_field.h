#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text fields of the program state hold at most this many characters.
inline constexpr std::size_t TEXT_FIELD_LIMIT = 254;

// Copies `text` into `field`, keeping at most its first TEXT_FIELD_LIMIT characters, as every
// copy into a text field of the program state keeps them.
void AssignText(std::string& field, std::string_view text);

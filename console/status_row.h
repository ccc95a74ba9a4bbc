#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The row below the run's screen where a watched search with its controls shows its counts.
inline constexpr std::int32_t STATUS_ROW = 23;

// One piece of the status row, in the forms it can take, the fullest first; pieces with a
// lower `keep` give way first when the row is too narrow.
struct StatusField {
    std::vector<std::string> forms;
    std::int32_t keep = 0;
};

// The fields in their order, as much of them as fits in `width` columns: two blanks between
// fields where there is room, else one; then the fields that keep least take their shorter
// forms, one at a time, then are left out; what still does not fit is cut.
std::string FitStatusRow(const std::vector<StatusField>& fields, std::int32_t width);

// Writes the fields on the status row as FitStatusRow fits them to the screen, blanks the rest
// of the row and puts the output position back where it was. Gathered with what else is
// written until the next flush.
void WriteStatusRow(const std::vector<StatusField>& fields);

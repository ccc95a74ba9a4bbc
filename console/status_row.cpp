/*
 * Fits status fields into one row by starting from the fullest layout and giving up text step by
 * step, then draws the result on STATUS_ROW. Joined builds the row from the chosen forms and the
 * fields still shown, both to measure a try and to return it, so the two agree.
 */
#include "console/status_row.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "console/console.h"

namespace {

// A row that fills the last column leaves some terminals about to wrap: the last stays free.
constexpr std::int32_t UNKNOWN_WIDTH = 80;

std::string Joined(const std::vector<StatusField>& fields, const std::vector<std::size_t>& form,
                   const std::vector<bool>& shown, std::string_view separator) {
    std::string row;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (!shown[index] || fields[index].forms.empty()) continue;
        if (!row.empty()) row += separator;
        row += fields[index].forms[form[index]];
    }
    return row;
}

}  // namespace

std::string FitStatusRow(const std::vector<StatusField>& fields, std::int32_t width) {
    const auto room = static_cast<std::size_t>(std::max(width, 0));
    std::vector<std::size_t> form(fields.size(), 0);
    std::vector<bool> shown(fields.size(), true);
    // The fields in the order they give way: least kept first, later ones first among equals.
    std::vector<std::size_t> yielding(fields.size());
    std::iota(yielding.begin(), yielding.end(), std::size_t{0});
    // With keep values 2, 1, 1 the order is index 2, 1, 0.
    std::stable_sort(yielding.begin(), yielding.end(), [&](std::size_t a, std::size_t b) {
        return fields[a].keep < fields[b].keep || (fields[a].keep == fields[b].keep && a > b);
    });
    // Width is measured in bytes, so each byte counts as one column.
    const auto fits = [&](std::string_view separator) {
        return Joined(fields, form, shown, separator).size() <= room;
    };
    if (fits("  ")) return Joined(fields, form, shown, "  ");
    for (const std::size_t index : yielding) {
        // The field kept most stays, cut if need be.
        const bool last = index == yielding.back();
        // Each pass gives up one thing and measures again. A field goes through all its forms and
        // is then dropped before the next one yields.
        for (;;) {
            if (fits(" ")) return Joined(fields, form, shown, " ");
            if (form[index] + 1 < fields[index].forms.size()) {
                ++form[index];
            } else if (shown[index] && !last) {
                shown[index] = false;
            } else {
                break;
            }
        }
    }
    // Only the last yielding field is left here, in its shortest form.
    return Joined(fields, form, shown, " ").substr(0, room);
}

void WriteStatusRow(const std::vector<StatusField>& fields) {
    const ScreenSize size = GetScreenSize();
    const std::int32_t width = size.columns > 0 ? size.columns - 1 : UNKNOWN_WIDTH - 1;
    // Read before the move to the status row, which would change it. Row 0 means there is no known
    // position to return to.
    const TrackedPosition back = OutputPosition();
    MoveCursor(STATUS_ROW, 1);
    WriteText(FitStatusRow(fields, width));
    ClearToRowEnd();
    if (back.row > 0) MoveCursor(back.row, back.column);
}

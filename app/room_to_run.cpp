#include "app/room_to_run.h"

#include "console/console.h"
#include "console/line_end.h"
#include "console/status_row.h"

ScreenSize RunScreenSize(bool statusRow) {
    return statusRow ? ScreenSize{STATUS_ROW, RUN_SCREEN_COLUMNS} : RUN_SCREEN;
}

bool HasRoomForRun(ScreenSize size, ScreenSize needed) {
    if (size.rows <= 0 || size.columns <= 0) return true;
    return size.rows >= needed.rows && size.columns >= needed.columns;
}

std::string TooSmallMessage(ScreenSize size, ScreenSize needed) {
    const std::string needRows = std::to_string(needed.rows);
    const std::string needColumns = std::to_string(needed.columns);
    const std::string hasRows = std::to_string(size.rows);
    const std::string hasColumns = std::to_string(size.columns);
    std::string sentence = "Cellarithmics needs a terminal of at least " + needRows + " rows and " +
                           needColumns + " columns; this one has " + hasRows + " rows and " +
                           hasColumns + " columns.";
    // The last column stays free: writing into it leaves some terminals about to wrap.
    if (static_cast<std::int32_t>(sentence.size()) < size.columns) return sentence;
    return "Needs " + needRows + "x" + needColumns + " (rows x cols), has " + hasRows + "x" +
           hasColumns + ".";
}

void WaitForRoomToRun(ScreenSize needed) {
    ScreenSize shown{-1, -1};
    for (;;) {
        const ScreenSize size = GetScreenSize();
        if (HasRoomForRun(size, needed)) return;
        if (size != shown) {
            // The line starts on a fresh row once and is then written over, so that resizing
            // the window leaves one line, not one for each size.
            const bool first = shown == ScreenSize{-1, -1};
            WriteText(first ? LINE_END : "\r");
            WriteText(TooSmallMessage(size, needed));
            ClearToRowEnd();
            shown = size;
        }
        if (AwaitKeyOrResize() == "x") EndProgram();
    }
}

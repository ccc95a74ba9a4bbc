#include "app/screen_size.h"

#include "console/console.h"

bool HasRoomForRun(ScreenSize size) {
    if (size.rows <= 0 || size.columns <= 0) return true;
    return size.rows >= RUN_SCREEN_ROWS && size.columns >= RUN_SCREEN_COLUMNS;
}

std::string TooSmallMessage(ScreenSize size) {
    const std::string needRows = std::to_string(RUN_SCREEN_ROWS);
    const std::string needColumns = std::to_string(RUN_SCREEN_COLUMNS);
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

void WaitForRoomToRun() {
    ScreenSize shown{-1, -1};
    for (;;) {
        const ScreenSize size = GetScreenSize();
        if (HasRoomForRun(size)) return;
        if (size != shown) {
            // The line starts on a fresh row once and is then written over, so that resizing
            // the window leaves one line, not one for each size.
            const bool first = shown == ScreenSize{-1, -1};
            WriteText((first ? "\r\n" : "\r") + TooSmallMessage(size));
            ClearToRowEnd();
            shown = size;
        }
        if (AwaitKeyOrResize() == "x") EndProgram();
    }
}

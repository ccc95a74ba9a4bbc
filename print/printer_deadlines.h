#pragma once

#include <chrono>

// How long the printer layer waits for the scheduler at each step. Each wait ends by its time
// whatever the scheduler sends: a connection still busy then is cut.

// How long the scheduler gets to accept a connection.
inline constexpr std::chrono::milliseconds PRINTER_CONNECT_TIMEOUT{1000};
// Everything the default-printer lookup may take, connecting included.
inline constexpr std::chrono::milliseconds PRINTER_LOOKUP_BUDGET{3000};
// Everything one job may take, from connecting to the end of its document.
inline constexpr std::chrono::milliseconds PRINTER_JOB_BUDGET{4500};
// How long past the job's budget the answer to Create-Job is still read: a job that the
// scheduler created late is known by its id then, and is cancelled instead of left behind.
inline constexpr std::chrono::milliseconds PRINTER_LATE_ANSWER_GRACE{1000};
// How long past the job's budget and the late answer's grace the cancel of a job that was not
// printed is still tried, on connections of its own, whatever became of the job's: a scheduler
// that hung or was started again gets the cancel if it answers by then.
inline constexpr std::chrono::milliseconds PRINTER_CANCEL_BUDGET{1000};

// The most a hard copy may take when the scheduler does not answer as it should.
inline constexpr std::chrono::milliseconds PRINTER_SILENT_LIMIT{10000};
static_assert(PRINTER_LOOKUP_BUDGET + PRINTER_JOB_BUDGET + PRINTER_LATE_ANSWER_GRACE +
                      PRINTER_CANCEL_BUDGET <
                  PRINTER_SILENT_LIMIT,
              "a lookup, a late job and its cancel together stay within the limit");

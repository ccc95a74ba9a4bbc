#pragma once

#include <cstdint>
#include <string>

// What became of a hard copy, as the printer layer found it.
enum class PrintOutcomeKind : std::uint8_t {
    NONE,                // nothing to tell yet: no job was tried, or it is still open
    SENT,                // the scheduler took the whole document of job `jobId` on `queue`
    NO_DEFAULT_PRINTER,  // the user has no default printer, or its name is empty
    NO_ANSWER,           // no scheduler could be reached, or it did not answer in time
    REFUSED,             // the scheduler answered no, in the words of `refusal`
    BROKE_OFF,           // the job's document did not reach the scheduler whole
    NO_PRINT_SYSTEM,     // the print system's library (libcups) is not installed
};

// The printer layer's account of its last lookup or job: a plain record that the status row
// reads without knowing the printer layer.
struct PrintOutcome {
    PrintOutcomeKind kind = PrintOutcomeKind::NONE;
    std::string queue{};     // the printer the job was for, as libcups reports it
    int jobId = 0;           // the scheduler's id for the job; 0 while there is none
    std::string refusal{};   // the scheduler's words, as libcups reports them, unfiltered
    bool cancelled = false;  // a job created but not printed was cancelled on the scheduler
};

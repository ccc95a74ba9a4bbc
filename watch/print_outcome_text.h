#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/print_outcome.h"

// The most characters of the scheduler's words, or of a queue's name, that the status row gives.
inline constexpr std::size_t PRINT_WORDS_LIMIT = 60;

// `text` as one short line of printable ASCII: each run of blanks and control characters one
// blank, each character beyond ASCII a '?', no blank at either end, and at most `limit`
// characters, the last three "..." when it was cut.
std::string PrintableWords(std::string_view text, std::size_t limit);

// What became of a hard copy, in the status row's words: "sent to QUEUE as job N", "no default
// printer", "the print server did not answer", "not printed: WORDS" with the scheduler's words,
// "not printed: the job broke off and was cancelled"; empty when there is nothing to tell.
std::string PrintOutcomeText(const PrintOutcome& outcome);

#include "watch/print_outcome_text.h"

namespace {

constexpr std::string_view CUT_MARK = "...";
constexpr std::string_view NOT_PRINTED = "not printed: ";

// True for the ASCII bytes that show a mark of their own: not blanks or control characters.
bool Visible(unsigned char byte) { return byte > ' ' && byte < 0x7F; }

}  // namespace

std::string PrintableWords(std::string_view text, std::size_t limit) {
    std::string words;
    bool blank = false;  // a blank is due before the next character shown
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        // A UTF-8 character shows as one '?' for its lead byte; its other bytes show nothing.
        if (byte >= 0x80 && byte < 0xC0) continue;
        if (!Visible(byte) && byte < 0x80) {
            blank = true;
            continue;
        }
        if (blank && !words.empty()) words += ' ';
        blank = false;
        words += byte < 0x80 ? character : '?';
    }
    if (words.size() <= limit) return words;
    if (limit < CUT_MARK.size()) return words.substr(0, limit);
    words.resize(limit - CUT_MARK.size());
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words + std::string(CUT_MARK);
}

std::string PrintOutcomeText(const PrintOutcome& outcome) {
    switch (outcome.kind) {
        case PrintOutcomeKind::NONE:
            return {};
        case PrintOutcomeKind::SENT:
            return "sent to " + PrintableWords(outcome.queue, PRINT_WORDS_LIMIT) + " as job " +
                   std::to_string(outcome.jobId);
        case PrintOutcomeKind::NO_DEFAULT_PRINTER:
            return "no default printer";
        case PrintOutcomeKind::NO_ANSWER:
            return "the print server did not answer";
        case PrintOutcomeKind::REFUSED: {
            const std::string words = PrintableWords(outcome.refusal, PRINT_WORDS_LIMIT);
            return std::string(NOT_PRINTED) +
                   (words.empty() ? "the print server refused the job" : words);
        }
        case PrintOutcomeKind::NO_PRINT_SYSTEM:
            return "no print system (libcups is not installed)";
        case PrintOutcomeKind::BROKE_OFF:
            return std::string(NOT_PRINTED) + "the job broke off" +
                   (outcome.cancelled ? " and was cancelled" : "");
    }
    return {};
}

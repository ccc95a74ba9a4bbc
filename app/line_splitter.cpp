/*
 * Finds the line of a NUL byte and strips a byte-order mark that may arrive split over several
 * blocks. NulLine counts from number_, so it must see a block before Take advances that number.
 */
#include "app/line_splitter.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace

std::int64_t LineSplitter::NulLine(std::string_view block) const {
    const std::size_t nul = block.find('\0');
    if (nul == std::string_view::npos) return 0;
    const auto endsBefore =
        std::count(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
    // With number_ 3 and one line end before the NUL, the result is 4.
    return number_ + endsBefore;
}

void LineSplitter::TakeMark(std::string_view& block) {
    if (!atStart_) return;
    while (!block.empty() && markSeen_ < BYTE_ORDER_MARK.size() &&
           block.front() == BYTE_ORDER_MARK[markSeen_]) {
        block.remove_prefix(1);
        ++markSeen_;
    }
    if (markSeen_ == BYTE_ORDER_MARK.size()) {
        atStart_ = false;
    } else if (!block.empty()) {
        // The matched bytes may have left with an earlier block, so they are restored from the
        // constant.
        line_.Append(BYTE_ORDER_MARK.substr(0, markSeen_));
        atStart_ = false;
    }
}

void LineSplitter::FinishMark() {
    if (atStart_) line_.Append(BYTE_ORDER_MARK.substr(0, markSeen_));
    atStart_ = false;
}

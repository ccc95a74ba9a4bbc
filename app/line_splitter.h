#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/puzzle_line.h"

// Cuts an input into lines as its blocks arrive, whatever their sizes, in constant memory
// however long a line grows: lines are numbered from 1, a UTF-8 byte-order mark at the very
// start of the input is passed over, and the last line needs no line end.
class LineSplitter {
public:
    // Takes the input's next block and hands each line it finishes to `finished(line, number)`;
    // stops, returning false, as soon as `finished` returns false.
    template <typename Finished>
    bool Take(std::string_view block, Finished&& finished) {
        TakeMark(block);
        for (std::size_t end; (end = block.find('\n')) != std::string_view::npos;) {
            line_.Append(block.substr(0, end));
            if (!finished(static_cast<const LineSketch&>(line_), number_)) return false;
            line_ = LineSketch();
            ++number_;
            block.remove_prefix(end + 1);
        }
        line_.Append(block);
        return true;
    }

    // At the input's end: hands a last line without its line end to `finished`, and returns
    // what it returns; true when there is no such line.
    template <typename Finished>
    bool Finish(Finished&& finished) {
        FinishMark();
        if (line_.Read() == 0) return true;
        return finished(static_cast<const LineSketch&>(line_), number_);
    }

    // The number of the line that the first NUL byte of `block`, the input's next block, stands
    // in; 0 when it holds none. A NUL byte makes the input binary, no text of lines.
    std::int64_t NulLine(std::string_view block) const;

private:
    // Takes the mark, or what of it there is so far, off the front of `block` while the input
    // has held nothing else; what turns out to be no mark is text of the first line.
    void TakeMark(std::string_view& block);
    // At the input's end: a mark begun and never finished is text of the first line.
    void FinishMark();

    LineSketch line_;           // the line being read
    std::int64_t number_ = 1;   // its number
    std::size_t markSeen_ = 0;  // bytes of the byte-order mark seen
    bool atStart_ = true;       // the input has held nothing but those yet
};

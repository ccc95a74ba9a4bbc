#include "watch/frame_history.h"

FrameHistory::FrameHistory() : frames_(CAPACITY) {}

void FrameHistory::Add(const SearchFrame& frame) {
    frames_[next_] = frame;
    next_ = (next_ + 1) % CAPACITY;
    if (size_ < CAPACITY) ++size_;
}

void FrameHistory::Clear() {
    next_ = 0;
    size_ = 0;
}

const SearchFrame& FrameHistory::Back(std::size_t back) const {
    return frames_[(next_ + CAPACITY - 1 - back) % CAPACITY];
}

SearchFrame& FrameHistory::Newest() { return frames_[(next_ + CAPACITY - 1) % CAPACITY]; }

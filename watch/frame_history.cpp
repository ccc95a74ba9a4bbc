#include "watch/frame_history.h"

void FrameHistory::Add(const SearchFrame& frame) {
    // The room is taken at the first frame: a run that watches no search takes none.
    if (frames_.empty()) frames_.resize(CAPACITY);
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

#pragma once

#include <cstddef>
#include <vector>

#include "watch/search_frame.h"

// The frames of a watched search that the watcher can step back to, newest last, in a ring of
// fixed size, taken at the first frame: memory does not grow with the length of the search, and
// once it is full each new frame takes the place of the oldest.

class FrameHistory {
public:
    // Frames kept at most: the placements a watcher can step back.
    static constexpr std::size_t CAPACITY = 16384;
    static_assert(CAPACITY >= 10000, "a watcher steps back at least 10,000 placements");

    // Keeps `frame` as the newest, dropping the oldest once CAPACITY are kept.
    void Add(const SearchFrame& frame);

    // Forgets every frame.
    void Clear();

    // Frames kept, at most CAPACITY.
    std::size_t Size() const { return size_; }

    // The frame `back` frames before the newest (0 the newest); `back` is below Size().
    const SearchFrame& Back(std::size_t back) const;
    // The newest frame, to be changed in place; Size() is above 0.
    SearchFrame& Newest();

private:
    std::vector<SearchFrame> frames_;
    std::size_t next_ = 0;  // where the next frame goes
    std::size_t size_ = 0;
};

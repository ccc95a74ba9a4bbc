#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/console_device.h"
#include "core/program_state.h"

// A puzzle the benchmarks search, by a short name.
struct BenchPuzzle {
    const char* name;
    std::string_view digits;  // 81 digits in reading order, 0 for a blank cell
};

// The four built-in puzzles, the empty board and a 17-clue puzzle of 19,596,547 placements.
extern const std::array<BenchPuzzle, 6> BenchPuzzles;

// Index of the 17-clue puzzle in BenchPuzzles.
inline constexpr std::size_t ROYLE_PUZZLE = 5;

// A board and blank list loaded from 81 digits as a loader leaves them, ready to search.
ProgramState LoadedState(std::string_view digits, Speed speed);

// Nanoseconds since an arbitrary start, on the steady clock.
inline std::int64_t NowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A console that shows nothing and never has a key: the search's polls cost only the call.
class NullDevice final : public ConsoleDevice {
public:
    void Write(std::string_view /*bytes*/) override {}
    std::string PollKey() override { return {}; }
    std::vector<std::string> TakeKeys() override { return {}; }
    void AwaitInput() override {}
    ScreenSize Size() override { return {30, 80}; }
    bool ReportsResizes() override { return true; }
    ScreenNotice TakeScreenNotice() override { return {}; }
    void Pause(std::chrono::milliseconds /*length*/) override {}
    bool AwaitInputFor(std::chrono::milliseconds /*length*/) override { return false; }
    [[noreturn]] void End(int status) override;
};

// A stream buffer that counts what it is given and keeps none of it.
class CountingBuffer : public std::streambuf {
public:
    std::int64_t bytes = 0;

protected:
    int_type overflow(int_type ch) override {
        ++bytes;
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char* /*text*/, std::streamsize count) override {
        bytes += count;
        return count;
    }
};

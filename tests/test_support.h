#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_flow.h"
#include "console/console.h"
#include "console/scripted_device.h"
#include "core/program_state.h"

// Points the console layer at `device` while it lives, and puts back the device it replaced:
// no test leaves the console on a device that is gone.
class UsingDevice {
public:
    explicit UsingDevice(ConsoleDevice& device) : replaced_(UseConsoleDevice(&device)) {}
    ~UsingDevice() { UseConsoleDevice(replaced_); }
    UsingDevice(const UsingDevice&) = delete;
    UsingDevice& operator=(const UsingDevice&) = delete;

private:
    ConsoleDevice* replaced_;
};

// Fills the board from 81 digits in reading order and lists its blank cells, as a loader does;
// the test fails when `digits` is not 81 cells.
void LoadBoard(ProgramState& state, std::string_view digits);

// The 81 digits of the board in reading order.
std::string BoardDigits(const ProgramState& state);

// The codes in the blank list from FIRST_SLOT up to its end mark, in slot order.
std::string ListedCodes(const ProgramState& state);

// Runs the program flow on `device` until it ends; returns the status it ended with.
int RunFlow(ScriptedDevice& device, ProgramState& state, const BoardFilledObserver& observer = {});

// How many times `piece` stands in `text`, without overlaps.
std::size_t Count(const std::string& text, const std::string& piece);

// A puzzle made and solved by an independent generator, with its only solution.
struct GeneratedPuzzle {
    std::string puzzle;
    std::string solution;
};

// The puzzles of data/generated.txt, in file order.
std::vector<GeneratedPuzzle> ReadGeneratedPuzzles();

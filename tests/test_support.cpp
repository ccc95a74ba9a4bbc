/*
 * Turns run state into short strings that tests can compare, and test data into boards and
 * records. LoadBoard goes from 81 digits to a state and BoardDigits goes back. ListedCodes shows
 * the blank list of such a state without changing it.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>

#include "core/blank_list.h"
#include "input/puzzle_text.h"

void LoadBoard(ProgramState& state, std::string_view digits) {
    ResetRunState(state);
    // The failure is not fatal: the calling test is marked as failed but runs on.
    if (!LoadPuzzleText(state, digits)) ADD_FAILURE() << "not a board of 81 cells: " << digits;
}

std::string BoardDigits(const ProgramState& state) {
    std::string digits;
    for (std::size_t r = 1; r <= 9; ++r) {
        for (std::size_t c = 1; c <= 9; ++c) digits += static_cast<char>('0' + state.board[r][c]);
    }
    return digits;
}

std::string ListedCodes(const ProgramState& state) {
    // AdvanceSlot moves the slot, so a copy is walked and the caller's state stays as it is.
    ProgramState walk = state;
    std::string codes;
    // The bound ends the walk even when no 0 marks the end of the list.
    for (walk.slot = FIRST_SLOT; walk.slot <= 101; AdvanceSlot(walk)) {
        const CellCode code = walk.blanks[static_cast<std::size_t>(walk.slot)];
        if (code == 0) break;
        if (!codes.empty()) codes += ' ';
        codes += std::to_string(code);
    }
    return codes;
}

std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    // Stepping on by the whole piece rules out overlaps: "aa" is counted twice in "aaaa", not
    // three times.
    for (std::size_t at = 0; (at = text.find(piece, at)) != std::string::npos; at += piece.size()) {
        ++count;
    }
    return count;
}

void PrintTo(const GeneratedPuzzle& entry, std::ostream* out) { *out << "puzzle " << entry.puzzle; }

std::vector<GeneratedPuzzle> ReadGeneratedPuzzles() {
    std::vector<GeneratedPuzzle> puzzles;
    // A file that cannot be opened yields no lines, hence an empty list.
    std::ifstream data(TEST_DATA_DIR "/generated.txt");
    std::string line;
    while (std::getline(data, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        GeneratedPuzzle entry;
        fields >> entry.puzzle >> entry.solution >> entry.rating;
        puzzles.push_back(entry);
    }
    return puzzles;
}

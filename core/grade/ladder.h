#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/grade/candidate_state.h"
#include "core/puzzle_cells.h"

// The techniques a person uses, from the simplest up: the ladder always takes the first of
// them that makes progress and then starts again from the first.
enum class Technique : std::uint8_t {
    NAKED_SINGLE,
    HIDDEN_SINGLE,
    POINTING,
    CLAIMING,
    NAKED_PAIR,
    HIDDEN_PAIR,
    NAKED_TRIPLE,
    HIDDEN_TRIPLE,
    NAKED_QUAD,
    HIDDEN_QUAD,
    X_WING,
    SWORDFISH,
    JELLYFISH,
};

inline constexpr std::size_t TECHNIQUES = 13;

// The technique's name in words, such as "naked pair".
std::string_view TechniqueName(Technique technique);

// One sweep of `technique` over the state; true when it placed a digit or removed a candidate.
bool ApplyTechnique(Technique technique, CandidateState& state);

// Where the ladder stopped, and what it used on the way.
struct LadderRun {
    CandidateState state;              // the cells filled and the candidates left
    bool filled = false;               // every cell holds a digit: the ladder solved the puzzle
    bool contradiction = false;        // the givens clash, or the candidates met a dead end
    std::optional<Technique> hardest;  // the hardest technique that made progress
    std::array<int, TECHNIQUES> progress{};  // the sweeps of each technique that made progress
};

// Solves `puzzle` with the techniques up to `highest` alone, always the simplest one that makes
// progress first, until the board is filled or no technique makes progress. A board that meets
// a contradiction is never filled, so the ladder stops there too, sooner or later.
LadderRun SolveWithLadder(const PuzzleCells& puzzle, Technique highest);

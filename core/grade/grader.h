#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/puzzle_cells.h"

// The techniques of the ladder (ladder.h), declared here alone so that the callers of the
// grader see nothing of the room's candidate masks and units.
enum class Technique : std::uint8_t;

// How hard a puzzle is for a person: the rung of the ladder of techniques (ladder.h) that
// solving it needs at its hardest, each rung holding the ones below it:
// - easy: naked and hidden singles;
// - medium: also locked candidates (pointing and claiming);
// - hard: also naked and hidden pairs, triples and quads;
// - expert: also X-wings, swordfish and jellyfish;
// - guess: these do not finish it.
enum class Grade : std::uint8_t { EASY, MEDIUM, HARD, EXPERT, GUESS };

// The grade's name: "easy", "medium", "hard", "expert" or "guess".
std::string_view GradeName(Grade grade);

// The grade named exactly `name` (lowercase, as GradeName writes it); none for any other text.
std::optional<Grade> ReadGradeName(std::string_view name);

// The rung that `technique` belongs to.
Grade GradeOf(Technique technique);

// The hardest technique of rung `grade`; guess adds none, so its ladder is expert's.
Technique HighestTechnique(Grade grade);

// The grade of `puzzle`: solved by the whole ladder, simplest technique first, the rung of the
// hardest technique it used; guess when the ladder does not finish it or its candidates meet a
// contradiction. The grader assumes a puzzle with one solution: one with several or none
// never finishes, so it reads as guess, and the caller tells those apart with the exact solver.
Grade GradePuzzle(const PuzzleCells& puzzle);

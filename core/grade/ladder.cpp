/*
 * Solves a puzzle by repeated sweeps of techniques over one shared candidate state, with each
 * Technique's numeric value as its place in the ladder. SolveWithLadder sets up the candidates,
 * then tries ApplyTechnique from the simplest rung up and starts over after any progress. The
 * enumerator order therefore decides both what is tried first and what counts as hardest.
 */
#include "core/grade/ladder.h"

#include "core/grade/fish.h"
#include "core/grade/locked_candidates.h"
#include "core/grade/singles.h"
#include "core/grade/subsets.h"

std::string_view TechniqueName(Technique technique) {
    switch (technique) {
        case Technique::NAKED_SINGLE:
            return "naked single";
        case Technique::HIDDEN_SINGLE:
            return "hidden single";
        case Technique::POINTING:
            return "pointing";
        case Technique::CLAIMING:
            return "claiming";
        case Technique::NAKED_PAIR:
            return "naked pair";
        case Technique::HIDDEN_PAIR:
            return "hidden pair";
        case Technique::NAKED_TRIPLE:
            return "naked triple";
        case Technique::HIDDEN_TRIPLE:
            return "hidden triple";
        case Technique::NAKED_QUAD:
            return "naked quad";
        case Technique::HIDDEN_QUAD:
            return "hidden quad";
        case Technique::X_WING:
            return "X-wing";
        case Technique::SWORDFISH:
            return "swordfish";
        case Technique::JELLYFISH:
            return "jellyfish";
    }
    return "unknown";
}

// The result drives the loop in SolveWithLadder: a sweep that returned true without changing the
// state would be repeated forever.
bool ApplyTechnique(Technique technique, CandidateState& state) {
    switch (technique) {
        case Technique::NAKED_SINGLE:
            return NakedSingles(state);
        case Technique::HIDDEN_SINGLE:
            return HiddenSingles(state);
        case Technique::POINTING:
            return Pointing(state);
        case Technique::CLAIMING:
            return Claiming(state);
        case Technique::NAKED_PAIR:
            return NakedSubsets(state, 2);
        case Technique::HIDDEN_PAIR:
            return HiddenSubsets(state, 2);
        case Technique::NAKED_TRIPLE:
            return NakedSubsets(state, 3);
        case Technique::HIDDEN_TRIPLE:
            return HiddenSubsets(state, 3);
        case Technique::NAKED_QUAD:
            return NakedSubsets(state, 4);
        case Technique::HIDDEN_QUAD:
            return HiddenSubsets(state, 4);
        case Technique::X_WING:
            return Fish(state, 2);
        case Technique::SWORDFISH:
            return Fish(state, 3);
        case Technique::JELLYFISH:
            return Fish(state, 4);
    }
    return false;
}

LadderRun SolveWithLadder(const PuzzleCells& puzzle, Technique highest) {
    LadderRun run;
    // When this fails no sweep runs, so `hardest` stays empty and `filled` false.
    if (!StartCandidates(puzzle, run.state)) {
        run.contradiction = true;
        return run;
    }
    const auto top = static_cast<std::size_t>(highest);
    // Each pass that goes on has placed a digit or removed a candidate, so the loop ends. A board
    // already full skips it and leaves `hardest` empty.
    while (!IsFilled(run.state)) {
        std::size_t rung = 0;
        while (rung <= top && !ApplyTechnique(static_cast<Technique>(rung), run.state)) ++rung;
        // `rung` passes `top` only when every technique allowed has failed on the same unchanged
        // state.
        if (rung > top) break;
        ++run.progress[rung];
        // The record only rises: after a naked pair (rung 4), a naked single (rung 0) adds to its
        // own count but leaves `hardest` at 4.
        if (!run.hardest || static_cast<std::size_t>(*run.hardest) < rung) {
            run.hardest = static_cast<Technique>(rung);
        }
    }
    run.filled = IsFilled(run.state);
    // A contradiction, once met, stays (candidates only go, and a cell without one is never
    // filled), so it is looked for once, where the ladder stops, not after every step.
    run.contradiction = !run.filled && HasContradiction(run.state);
    return run;
}

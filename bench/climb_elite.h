#pragma once

// The elite: the costliest distinct boards of every climb so far (a WorstBoards of --elite
// boards), and the starts that go on from one of them instead of a board of their own.

#include <cstdint>
#include <string>
#include <vector>

#include "climb_line.h"
#include "climb_moves.h"
#include "climb_options.h"

// Whether the start numbered `start` goes on from an elite board, once there are some: every
// other one, the odd ones, with an elite and moves to make (a run without moves only measures
// its own boards).
bool StartsFromElite(const ClimbOptions& options, std::int64_t start);

// An elite board drawn evenly from `elite` for a start to go on from; none, with nothing drawn
// from `random`, when the elite is empty, so that the start climbs from its own board as if it
// had not asked.
const ClimbedBoard* PickElite(const std::vector<ClimbedBoard>& elite, ClimbRandom& random);

// The origin of the first climb that led to a board, past the elite starts that went on from it:
// `origin` itself for a board climbed from a start of its own.
std::string RootOf(const std::string& origin);

// The origin of a board climbed by start `start` of the seed `seed` from an elite board whose
// first climb had the origin `root` (see RootOf).
std::string EliteOrigin(std::uint64_t seed, std::int64_t start, const std::string& root);

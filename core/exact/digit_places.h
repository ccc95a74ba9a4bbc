#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "core/puzzle_cells.h"

// What the exact solver knows of a board: for each digit, the cells where it can still go, in
// three bands of three rows. A band word holds 27 bits, bit 9 x (row in band) + column, and a
// placed digit keeps the bit of its own cell. Digits are 0-based here: digit 0 is the digit 1.
//
// The terms of this file, and the field's names for them:
// - a digit's places: its candidates, as a bitboard of the cells it can still take;
// - settling (Settle): constraint propagation to a fixed point: naked singles (a cell with one
//   digit left takes it), hidden singles (a digit with one place left in a row, column or box
//   goes there), and the band patterns, which hold locked candidates (pointing and claiming) and
//   more: a digit's three places in a band take one of six row-box patterns, in a stack one of
//   six column-band patterns;
// - the triads: the three cells of a row in a box, or of a column in a band, which hold three
//   digits between them; followed up across digits only on request;
// - probing (Probe): failed-literal probing: each digit of each cell is tried, and taken away
//   when propagation from it meets a contradiction;
// - matchable (Matchable): Hall's condition in each row, column and box, the all-different
//   constraint's check that its missing digits can still be matched to distinct open cells;
// - a contradiction (a false answer below): a dead end, no solution from this position.

using BandCells = std::uint32_t;

inline constexpr int BANDS = 3;
inline constexpr int DIGITS = 9;

struct DigitPlaces {
    // [band][digit], so that what happens to one cell touches nine neighbouring words.
    std::array<std::array<BandCells, DIGITS>, BANDS> bands{};
    std::array<BandCells, BANDS> open{};  // cells without a digit yet
    std::uint32_t changedWords = 0;       // bit 9 x band + digit: places not yet followed up
};

// The places of the givens of `puzzle`, settled; false when the givens contradict each other
// or leave a contradiction that settling finds.
bool StartPlaces(const PuzzleCells& puzzle, DigitPlaces& places);

// The places of the givens of `puzzle` before any settling, all placed at once: each given's
// digit keeps its cell, each blank the digits that no given of its row, column or box holds,
// every word marked for Settle; what placing them one by one gives. False when two givens of
// a digit are peers, or a cell holds more than 9.
bool PlaceGivens(const PuzzleCells& puzzle, DigitPlaces& places);

// Puts `digit` into the cell of bit `bit` of `band` and takes it from the cell's row, column
// and box; false when it can no longer go there. Leaves the consequences to Settle.
bool Place(DigitPlaces& places, std::int32_t digit, std::int32_t band, std::int32_t bit);

// Leaves the open cell of bit `bit` of `band` only the digits in `digits` (bit digit); Settle
// follows up.
void KeepDigits(DigitPlaces& places, std::int32_t band, std::int32_t bit, std::uint32_t digits);

// Whether Settle also follows the triads across digits.
enum class Triads : std::uint8_t { SKIPPED, FOLLOWED };

// Follows every change to its end: a digit with one place left in a row, column or box goes
// there, a cell with one digit left takes it, and a digit whose places in a band (or stack)
// fit only some row-box (or column-band) patterns loses the rest. False when that shows the
// board has no solution. With the triads followed, also the three cells of a row in a box, and
// of a column in a band, across digits: they hold three digits, so three digits that are the
// only ones to reach them, or that cannot do without them, fill them. Costly, so for deep
// searches.

bool Settle(DigitPlaces& places, Triads triads = Triads::SKIPPED);

// Tries every digit of every open cell: a digit whose placement settles to a contradiction is
// taken from its cell, and the position settled with the triads, until no cell loses one.
// False when a cell loses every digit. Costly: each try is a settling (without the triads,
// which cost more than the few tries they decide).
bool Probe(DigitPlaces& places);

// Whether each row, column and box can still give its digits still to place distinct open
// cells: the pigeonhole contradictions that Settle does not see, such as three cells of a row
// with two digits left between them.
// With `since`, a position that passed and that `places` comes from, only the units where a
// place changed are checked.
bool Matchable(const DigitPlaces& places, const DigitPlaces* since = nullptr);

// True when every cell has a digit.
bool Solved(const DigitPlaces& places);

// The digits that the cell of bit `bit` of `band` can still take, bit digit.
std::uint32_t DigitsOf(const DigitPlaces& places, std::int32_t band, std::int32_t bit);

// The open cells where `digit` can still go, on the whole board.
std::int32_t OpenPlaces(const DigitPlaces& places, std::int32_t digit);

// Of the open cells with two digits left, the one with the most open cells among the twenty
// that share its row, column or box, the first in reading order on a tie: a choice there
// settles most. As band and bit; band -1 when no cell has two digits left.
std::pair<std::int32_t, std::int32_t> BusiestPairCell(const DigitPlaces& places);

// Which way a pattern choice cuts: along a row of a band (row-box patterns) or a box of a
// stack (column-band patterns).
enum class PatternLine : std::uint8_t { BAND_ROW, STACK_BOX };

// A split of one digit's places that a search can branch on: whether the digit's one place
// among `line`, cells of band word `band` that the digit fills once (a row of the band, or a
// box of a stack, which lies in one band), is in `part`, some of them (the row's cells in some
// of its boxes, or the box's cells in some of its columns).
struct PatternChoice {
    std::int32_t digit = -1;  // -1: no digit has a choice left
    std::int32_t band = 0;    // the band word that holds `line`
    BandCells line = 0;
    BandCells part = 0;  // a part of `line`, neither none of it nor all
    PatternLine cut = PatternLine::BAND_ROW;
};

// Of the bands and the stacks with a digit that has two patterns left or more (row-box in a
// band, column-band in a stack), the one with the fewest patterns over all its digits, the bands
// first on a tie, and of its digits the one with the fewest, two or more, the first on a tie.
// With `draw` 0 the first row (box) with two boxes (columns) or more and the first of them, else
// a row (box) and a part of its boxes (columns) that `draw` picks. Digit -1 when every digit has
// one pattern left in every band and stack.
PatternChoice FewestPatterns(const DigitPlaces& places, std::uint32_t draw = 0);

// Leaves `digit` only `kept` of its places in `band`; Settle follows up.
void KeepPlaces(DigitPlaces& places, std::int32_t digit, std::int32_t band, BandCells kept);

// The open cells of `band` with exactly `count` digits left.
BandCells CellsWithDigitCount(const DigitPlaces& places, std::int32_t band, std::int32_t count);

// The board of a solved position.
PuzzleCells CellsOf(const DigitPlaces& places);

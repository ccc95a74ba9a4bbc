#include "core/exact/other_solution.h"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "core/exact/digit_places.h"

// The question is answered in three steps, each costlier than the one before and each taken only
// when the one before could not answer: a single over the givens (a few operations; it answers
// most questions on a board with many givens), the position settled with the grid's digit taken
// from the cell (a contradiction proves there is no other solution), and a depth-first search
// of the settled positions for a solution. The search tries the grid's digit first in every
// cell it branches on: a second solution mostly differs from the grid in a few cells, so the
// grid's digits lead to it with few dead ends.

namespace {

constexpr std::uint32_t ALL_DIGITS = 0x1FF;
constexpr BandCells ROW_CELLS = 0x1FF;
constexpr BandCells COLUMN_CELLS = 1U | (1U << 9) | (1U << 18);  // the first column of a band
constexpr BandCells BOX_CELLS = 0x7 | (0x7 << 9) | (0x7 << 18);  // the first box of a band

// The position of the givens before any settling, as StartPlaces leaves it once every given is
// placed: each given's digit keeps its cell, each blank keeps the digits that no given of its
// row, column or box holds, and every word is marked for Settle to follow up.
DigitPlaces PlacesOfGivens(const GridGivens& givens) {
    DigitPlaces places;
    for (std::int32_t band = 0; band < BANDS; ++band) {
        const auto b = static_cast<std::size_t>(band);
        for (std::int32_t digit = 0; digit < DIGITS; ++digit) {
            places.bands[b][static_cast<std::size_t>(digit)] =
                givens.FreePlaces(digit, band) | givens.GivenPlaces(digit, band);
        }
        places.open[b] = givens.Blanks(band);
    }
    places.changedWords = (1U << (BANDS * DIGITS)) - 1;
    return places;
}

// The first open cell in reading order with the fewest digits left, as band and bit; band -1
// when no open cell has a digit left.
std::pair<std::int32_t, std::int32_t> NarrowestOpenCell(const DigitPlaces& places) {
    // A settled position has no open cell with one digit: those take it.
    for (const std::int32_t count : {2, 3, 4, 5, 6, 7, 8, 9, 1}) {
        for (std::int32_t band = 0; band < BANDS; ++band) {
            const BandCells cells = CellsWithDigitCount(places, band, count);
            if (cells != 0) return {band, std::countr_zero(cells)};
        }
    }
    return {-1, 0};
}

// Whether the settled position `places` has a solution, the cells branched on trying the
// digit of `grid` first.
bool HasSolution(const DigitPlaces& places, const PuzzleCells& grid) {
    if (Solved(places)) return true;
    const auto [band, bit] = NarrowestOpenCell(places);
    if (band < 0) return false;
    const std::uint32_t digits = DigitsOf(places, band, bit);
    const std::uint32_t gridDigit = 1U << (grid[(std::size_t{27} * static_cast<std::size_t>(band)) +
                                                static_cast<std::size_t>(bit)] -
                                           1);
    const std::uint32_t first = digits & gridDigit;
    for (std::uint32_t left = first | (digits & ~gridDigit); left != 0;) {
        const std::uint32_t digit = (left & first) != 0 ? first : left & (~left + 1);
        left &= ~digit;
        DigitPlaces next = places;
        if (Place(next, std::countr_zero(digit), band, bit) && Settle(next) &&
            HasSolution(next, grid)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ForcedBySingles(const GridGivens& givens, std::size_t cell) {
    const int digit = givens.Grid()[cell] - 1;
    if (givens.FreeDigits(cell) == 1U << digit) return true;
    const auto band = static_cast<std::int32_t>(cell / 27);
    const auto bit = static_cast<std::uint32_t>(cell % 27);
    const BandCells others = ~(BandCells{1} << bit);
    // The other blanks of the cell's row and box in its band, and of its column in every band,
    // that the digit could still take.
    const BandCells inBand = givens.FreePlaces(digit, band) & others;
    if ((inBand & (ROW_CELLS << (bit / 9 * 9))) == 0) return true;
    if ((inBand & (BOX_CELLS << (bit % 9 / 3 * 3))) == 0) return true;
    const BandCells column = COLUMN_CELLS << (bit % 9);
    BandCells inColumn = inBand & column;
    for (std::int32_t other = 0; other < BANDS; ++other) {
        if (other != band) inColumn |= givens.FreePlaces(digit, other) & column;
    }
    return inColumn == 0;
}

bool HasOtherSolution(const GridGivens& givens, std::size_t cell) {
    if (ForcedBySingles(givens, cell)) return false;
    DigitPlaces places = PlacesOfGivens(givens);
    const auto band = static_cast<std::int32_t>(cell / 27);
    const auto bit = static_cast<std::int32_t>(cell % 27);
    KeepDigits(places, band, bit, ALL_DIGITS & ~(1U << (givens.Grid()[cell] - 1)));
    return Settle(places) && HasSolution(places, givens.Grid());
}

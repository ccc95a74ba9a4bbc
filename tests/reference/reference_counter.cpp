#include "tests/reference/reference_counter.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <numeric>
#include <utility>

namespace {

constexpr std::size_t BoxOf(std::size_t cell) { return cell / 27 * 3 + cell % 9 / 3; }

// The bit of `digit` (1 to 9) in a mask of digits; none for a blank (0).
constexpr std::uint16_t DigitBit(std::uint8_t digit) {
    return static_cast<std::uint16_t>((1U << digit) >> 1U);
}

constexpr bool Has(std::uint16_t digits, std::uint8_t digit) {
    return (digits & DigitBit(digit)) != 0;
}

// The cells of a row, a column or a box.
using Unit = std::array<std::size_t, 9>;

// The nine rows, the nine columns and the nine boxes.
constexpr std::array<Unit, 27> UNITS = [] {
    std::array<Unit, 27> units{};
    std::array<std::size_t, 27> filled{};
    for (std::size_t cell = 0; cell < 81; ++cell) {
        for (const std::size_t unit : {cell / 9, 9 + cell % 9, 18 + BoxOf(cell)}) {
            units[unit][filled[unit]++] = cell;
        }
    }
    return units;
}();

// Calls `visit` for each solution until it returns false; the search also stops when its
// positions run out.
class Search {
public:
    using Visit = std::function<bool(const ReferenceGrid&)>;

    Search(const AllowedDigits& allowed, const DigitOrders& orders, std::int64_t nodes, Visit visit)
        : allowed_(allowed), orders_(orders), nodesLeft_(nodes), visit_(std::move(visit)) {}

    // True when the search ended on its own, having visited every solution.
    bool Run() { return Descend() && !outOfNodes_; }

private:
    // The digits the blank `cell` can still take, bit d - 1 for the digit d.
    std::uint16_t Candidates(std::size_t cell) const {
        const auto used =
            static_cast<std::uint16_t>(rows_[cell / 9] | columns_[cell % 9] | boxes_[BoxOf(cell)]);
        return static_cast<std::uint16_t>(allowed_[cell] & ~used);
    }

    void Put(std::size_t cell, std::uint8_t digit) {
        const std::uint16_t bit = DigitBit(digit);
        grid_[cell] = digit;
        rows_[cell / 9] |= bit;
        columns_[cell % 9] |= bit;
        boxes_[BoxOf(cell)] |= bit;
    }

    void Take(std::size_t cell) {
        const auto keep = static_cast<std::uint16_t>(~DigitBit(grid_[cell]));
        grid_[cell] = 0;
        rows_[cell / 9] &= keep;
        columns_[cell % 9] &= keep;
        boxes_[BoxOf(cell)] &= keep;
    }

    // False when the search is to stop: `visit` asked for it, or the positions ran out. Every
    // solution puts one digit into each blank cell and each digit once into each row, column
    // and box, so the search branches on whichever of these has the fewest ways left.
    bool Descend() {
        if (nodesLeft_-- <= 0) {
            outOfNodes_ = true;
            return false;
        }
        std::array<std::uint16_t, 81> candidates{};
        std::size_t bestCell = grid_.size();
        int fewest = 10;
        for (std::size_t cell = 0; cell < grid_.size(); ++cell) {
            if (grid_[cell] != 0) continue;
            candidates[cell] = Candidates(cell);
            const int count = std::popcount(candidates[cell]);
            if (count == 0) return true;  // a dead end: the search goes on elsewhere
            if (count < fewest) {
                fewest = count;
                bestCell = cell;
            }
        }
        if (bestCell == grid_.size()) return visit_(grid_);
        std::size_t bestUnit = UNITS.size();
        std::uint8_t bestDigit = 0;
        for (std::size_t unit = 0; unit < UNITS.size() && fewest > 1; ++unit) {
            const std::array<int, 9> places = PlacesIn(UNITS[unit], candidates);
            for (std::uint8_t digit = 1; digit <= 9; ++digit) {
                const int count = places[digit - 1U];
                if (count < 0) continue;      // the digit stands in the unit already
                if (count == 0) return true;  // a digit with no place left: a dead end
                if (count < fewest) {
                    fewest = count;
                    bestUnit = unit;
                    bestDigit = digit;
                }
            }
        }
        if (bestUnit < UNITS.size()) {
            for (const std::size_t cell : UNITS[bestUnit]) {
                if (grid_[cell] != 0 || !Has(candidates[cell], bestDigit)) continue;
                if (!TryDigit(cell, bestDigit)) return false;
            }
            return true;
        }
        for (const std::uint8_t digit : orders_[bestCell]) {
            if (!Has(candidates[bestCell], digit)) continue;
            if (!TryDigit(bestCell, digit)) return false;
        }
        return true;
    }

    // Puts `digit` into `cell`, searches on and takes it back; false when the search is to stop.
    bool TryDigit(std::size_t cell, std::uint8_t digit) {
        Put(cell, digit);
        const bool goOn = Descend();
        Take(cell);
        return goOn;
    }

    // For each digit (1 to 9 at 0 to 8), how many blank cells of `unit` can take it; -1 when a
    // cell of the unit holds it.
    std::array<int, 9> PlacesIn(const Unit& unit,
                                const std::array<std::uint16_t, 81>& candidates) const {
        std::array<int, 9> counts{};
        for (const std::size_t cell : unit) {
            if (grid_[cell] != 0) continue;
            for (std::uint8_t digit = 1; digit <= 9; ++digit) {
                if (Has(candidates[cell], digit)) ++counts[digit - 1U];
            }
        }
        for (const std::size_t cell : unit) {
            if (grid_[cell] != 0) counts[grid_[cell] - 1U] = -1;
        }
        return counts;
    }

    const AllowedDigits& allowed_;
    const DigitOrders& orders_;
    std::int64_t nodesLeft_;
    bool outOfNodes_ = false;
    Visit visit_;
    ReferenceGrid grid_{};
    std::array<std::uint16_t, 9> rows_{};
    std::array<std::uint16_t, 9> columns_{};
    std::array<std::uint16_t, 9> boxes_{};
};

// Every cell tries 1 to 9 in turn.
const DigitOrders& AscendingOrders() {
    static const DigitOrders orders = [] {
        DigitOrders ascending{};
        for (auto& order : ascending) std::iota(order.begin(), order.end(), std::uint8_t{1});
        return ascending;
    }();
    return orders;
}

// One solution of `allowed`, any; none when it has none.
std::optional<ReferenceGrid> AnySolution(const AllowedDigits& allowed) {
    ReferenceSolutions found = EnumerateSolutions(allowed, 1);
    if (found.grids.empty()) return std::nullopt;
    return found.grids.front();
}

}  // namespace

AllowedDigits AllowedOf(const ReferenceGrid& board) {
    AllowedDigits allowed{};
    for (std::size_t cell = 0; cell < board.size(); ++cell) {
        const std::uint8_t digit = board[cell];
        allowed[cell] = digit >= 1 && digit <= 9 ? DigitBit(digit) : ANY_DIGIT;
    }
    return allowed;
}

ReferenceSolutions EnumerateSolutions(const AllowedDigits& allowed, std::size_t limit,
                                      std::int64_t nodes) {
    ReferenceSolutions found;
    if (limit == 0) return found;
    Search search(allowed, AscendingOrders(), nodes, [&found, limit](const ReferenceGrid& grid) {
        found.grids.push_back(grid);
        return found.grids.size() < limit;
    });
    // A search stopped at the limit may have left solutions unseen.
    found.complete = search.Run();
    return found;
}

std::int64_t CountSolutions(const AllowedDigits& allowed, std::int64_t limit) {
    std::int64_t count = 0;
    if (limit <= 0) return count;
    Search search(allowed, AscendingOrders(), std::numeric_limits<std::int64_t>::max(),
                  [&count, limit](const ReferenceGrid&) { return ++count < limit; });
    search.Run();
    return count;
}

std::optional<ReferenceGrid> FirstSolution(const AllowedDigits& allowed) {
    // Cell by cell in reading order, the smallest digit that still leaves a solution with the
    // cells before it fixed: the first solution a search in reading order, digits ascending,
    // would meet. `first` is always a solution with those cells, so only its smaller digits
    // need asking.
    std::optional<ReferenceGrid> first = AnySolution(allowed);
    if (!first) return std::nullopt;
    AllowedDigits fixed = allowed;
    for (std::size_t cell = 0; cell < fixed.size(); ++cell) {
        for (std::uint8_t digit = 1; digit < (*first)[cell]; ++digit) {
            if (!Has(fixed[cell], digit)) continue;
            AllowedDigits asked = fixed;
            asked[cell] = DigitBit(digit);
            if (std::optional<ReferenceGrid> smaller = AnySolution(asked)) {
                first = smaller;
                break;
            }
        }
        fixed[cell] = DigitBit((*first)[cell]);
    }
    return first;
}

ReferenceGrid RandomGrid(std::mt19937& random) {
    DigitOrders orders = AscendingOrders();
    for (auto& order : orders) std::shuffle(order.begin(), order.end(), random);
    AllowedDigits any{};
    any.fill(ANY_DIGIT);
    ReferenceGrid grid{};
    Search search(any, orders, std::numeric_limits<std::int64_t>::max(),
                  [&grid](const ReferenceGrid& solution) {
                      grid = solution;
                      return false;
                  });
    search.Run();
    return grid;
}

#include "climb_elite.h"

#include <cstddef>
#include <random>

namespace {

// What the origin of a board climbed from the elite says before the origin of the first
// climb that led to it.
const std::string ELITE_OF = " on from the elite, first ";

}  // namespace

bool StartsFromElite(const ClimbOptions& options, std::int64_t start) {
    return options.elite > 0 && options.steps > 0 && start % 2 == 1;
}

const ClimbedBoard* PickElite(const std::vector<ClimbedBoard>& elite, ClimbRandom& random) {
    if (elite.empty()) return nullptr;
    return &elite[std::uniform_int_distribution<std::size_t>(0, elite.size() - 1)(random)];
}

std::string RootOf(const std::string& origin) {
    const std::size_t at = origin.rfind(ELITE_OF);
    return at == std::string::npos ? origin : origin.substr(at + ELITE_OF.size());
}

std::string EliteOrigin(std::uint64_t seed, std::int64_t start, const std::string& root) {
    return "seed=" + std::to_string(seed) + " start=" + std::to_string(start) + ELITE_OF + root;
}

// The climb's elite: which boards its pool keeps, which starts go on from one of them, which one
// a start draws, and what the origin of a board climbed from one tells.
#include "bench/climb_elite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/climb_top.h"
#include "tests/puzzle_texts.h"

namespace {

// A board offered to the pool, or one the pool should hold, by its cells and score.
struct Scored {
    std::string cells;
    double score;
};

ClimbedBoard Climbed(const Scored& scored) {
    ClimbedBoard climbed;
    climbed.board = PuzzleCellsOf(scored.cells);
    climbed.score = scored.score;
    return climbed;
}

// Boards of one given in different cells, alike with none of the others; and two near copies of
// each other (one given changed), alike.
const std::string A = "1";
const std::string B = "01";
const std::string C = "001";
const std::string NEAR = "1234";
const std::string NEAR_COPY = "1235";

TEST(ClimbEliteTest, ThePoolKeepsTheCostliestDistinctBoardsCostliestFirst) {
    struct Case {
        const char* name;
        std::size_t keep;
        std::vector<Scored> offers;
        std::vector<Scored> kept;
    };
    const Case cases[] = {
        // The size of the pool.
        {"a pool of none keeps nothing", 0, {{A, 10}}, {}},
        {"a pool of one keeps the costliest", 1, {{A, 10}, {B, 20}, {C, 15}}, {{B, 20}}},
        {"a pool of one keeps a costlier near copy instead",
         1,
         {{NEAR, 10}, {NEAR_COPY, 12}},
         {{NEAR_COPY, 12}}},
        {"a pool of one refuses a cheaper near copy",
         1,
         {{NEAR, 10}, {NEAR_COPY, 8}},
         {{NEAR, 10}}},
        // Order and evictions.
        {"costliest first", 3, {{A, 1}, {B, 3}, {C, 2}}, {{B, 3}, {C, 2}, {A, 1}}},
        {"the cheapest falls out of a full pool",
         2,
         {{A, 10}, {B, 30}, {C, 20}},
         {{B, 30}, {C, 20}}},
        {"a board below a full pool is refused", 2, {{A, 10}, {B, 30}, {C, 5}}, {{B, 30}, {A, 10}}},
        {"a tie with a full pool's cheapest leaves it",
         2,
         {{A, 10}, {B, 30}, {C, 10}},
         {{B, 30}, {A, 10}}},
        {"ties stay in the order offered",
         3,
         {{A, 10}, {B, 10}, {C, 10}},
         {{A, 10}, {B, 10}, {C, 10}}},
        // Near copies count once.
        {"a cheaper near copy is refused although there is room",
         5,
         {{NEAR, 10}, {NEAR_COPY, 5}},
         {{NEAR, 10}}},
        {"a near copy as costly is refused", 5, {{NEAR, 10}, {NEAR_COPY, 10}}, {{NEAR, 10}}},
        {"a costlier near copy takes its place and moves up",
         3,
         {{A, 30}, {NEAR, 10}, {B, 20}, {NEAR_COPY, 25}},
         {{A, 30}, {NEAR_COPY, 25}, {B, 20}}},
        {"a costlier near copy in a full pool evicts only its own",
         2,
         {{A, 30}, {NEAR, 10}, {NEAR_COPY, 12}},
         {{A, 30}, {NEAR_COPY, 12}}},
        {"the same board with its digits renamed counts once",
         3,
         {{"123456789", 10}, {"987654321", 12}},
         {{"987654321", 12}}},
    };
    for (const Case& c : cases) {
        WorstBoards pool(c.keep);
        for (const Scored& offer : c.offers) pool.Offer(Climbed(offer));
        ASSERT_EQ(pool.Boards().size(), c.kept.size()) << c.name;
        for (std::size_t place = 0; place < c.kept.size(); ++place) {
            EXPECT_EQ(pool.Boards()[place].board, PuzzleCellsOf(c.kept[place].cells))
                << c.name << ", place " << place;
            EXPECT_EQ(pool.Boards()[place].score, c.kept[place].score)
                << c.name << ", place " << place;
        }
    }
}

TEST(ClimbEliteTest, EveryOtherStartGoesOnFromTheEliteWhenThereIsOneAndMovesToMake) {
    struct Case {
        const char* name;
        std::int64_t elite;
        std::int64_t steps;
        std::int64_t start;
        bool fromElite;
    };
    const Case cases[] = {
        {"the first start", 16, 1000, 0, false},      {"the second start", 16, 1000, 1, true},
        {"an even start", 16, 1000, 10, false},       {"an odd start", 16, 1000, 11, true},
        {"an elite of one", 1, 1000, 3, true},        {"no elite", 0, 1000, 3, false},
        {"no moves: only measures", 16, 0, 3, false}, {"one move", 16, 1, 3, true},
    };
    for (const Case& c : cases) {
        ClimbOptions options;
        options.elite = c.elite;
        options.steps = c.steps;
        EXPECT_EQ(StartsFromElite(options, c.start), c.fromElite) << c.name;
    }
}

TEST(ClimbEliteTest, AStartDrawsEvenlyFromThePoolAndNothingFromAnEmptyOne) {
    constexpr std::int32_t DRAWS = 600;
    for (const std::size_t size : {0U, 1U, 2U, 5U}) {
        std::vector<ClimbedBoard> pool;
        for (std::size_t index = 0; index < size; ++index) {
            pool.push_back(Climbed({std::string(index, '0') + "1", static_cast<double>(index)}));
        }
        std::vector<std::int32_t> drawn(size, 0);
        ClimbRandom random(static_cast<std::uint64_t>(size) + 7);
        for (std::int32_t draw = 0; draw < DRAWS; ++draw) {
            const ClimbRandom before = random;
            const ClimbedBoard* pick = PickElite(pool, random);
            if (size == 0) {
                // No board to go on from: the start climbs from its own, with the same moves.
                ASSERT_EQ(pick, nullptr);
                ASSERT_EQ(random, before);
                continue;
            }
            ASSERT_NE(pick, nullptr) << "pool of " << size;
            ASSERT_GE(pick, pool.data()) << "pool of " << size;
            ASSERT_LT(pick, pool.data() + size) << "pool of " << size;
            ++drawn[static_cast<std::size_t>(pick - pool.data())];
        }
        // Each board about DRAWS / size times: at least half that, with this seed.
        for (std::size_t index = 0; index < size; ++index) {
            EXPECT_GE(drawn[index], DRAWS / static_cast<std::int32_t>(size) / 2)
                << "board " << index << " of a pool of " << size;
        }
    }
}

TEST(ClimbEliteTest, AnEliteOriginNamesItsStartAndTheFirstClimbOfItsLine) {
    EXPECT_EQ(EliteOrigin(7, 5, "seed=7 start=2"),
              "seed=7 start=5 on from the elite, first seed=7 start=2");
    struct Case {
        std::string origin;
        std::string root;
    };
    const Case cases[] = {
        {"seed=7 start=2", "seed=7 start=2"},
        {"seed=2 start=10 from=data/climbed.txt:60", "seed=2 start=10 from=data/climbed.txt:60"},
        {"from=boards.txt:4", "from=boards.txt:4"},
        {"", ""},
        {EliteOrigin(7, 5, "seed=7 start=2"), "seed=7 start=2"},
        {EliteOrigin(2, 9, "seed=2 start=10 from=data/climbed.txt:60"),
         "seed=2 start=10 from=data/climbed.txt:60"},
        // A line of elite starts, however long, leads back to the climb that began it.
        {EliteOrigin(7, 11, RootOf(EliteOrigin(7, 5, "seed=7 start=2"))), "seed=7 start=2"},
        {EliteOrigin(7, 11, EliteOrigin(7, 5, "seed=7 start=2")), "seed=7 start=2"},
    };
    for (const Case& c : cases) EXPECT_EQ(RootOf(c.origin), c.root) << c.origin;
}

}  // namespace

// Hill-climbs boards that cost the exact solver most. Each climb starts from a random sparse
// board, a board of a file, a board made from one (--seeded) or, every other start, one of the
// costliest boards of all the climbs so far (the elite), and tries moves of one given at a time,
// going on from a moved board that costs at least as much, or, early on, somewhat less (annealing
// on the log of the cost); the climbs run side by side in threads. At the end the
// worst distinct boards are measured again one at a time, on a quieter machine than during the
// climb, and printed or appended to a file, with a summary on stderr.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "climb_elite.h"
#include "climb_options.h"
#include "climb_search.h"
#include "climb_top.h"
#include "core/clash_rule.h"

namespace {

// Seconds between two progress lines on stderr.
constexpr auto PROGRESS_EVERY = std::chrono::seconds(30);

// Random boards whose mean cost scales the mixed objective.
constexpr std::int32_t SCALE_BOARDS = 32;

// SplitMix64's finaliser: spreads a seed and a start's number over all 64 bits.
std::uint64_t Spread(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// Each start has a generator of its own, so that a climb by steps or queries is the same for
// one seed and start whatever the number of jobs.
ClimbRandom StartRandom(std::uint64_t seed, std::uint64_t start) {
    return ClimbRandom(Spread(Spread(seed) ^ start));
}

// A sparse board of 17 to 28 givens: scattered, packed into the top rows or taken from a
// full grid, so that the starts have none, one or many solutions.
PuzzleCells RandomStartBoard(ClimbRandom& random) {
    const auto givens = std::uniform_int_distribution<std::int32_t>(17, 28)(random);
    const auto shape = static_cast<StartShape>(std::uniform_int_distribution<int>(0, 2)(random));
    return RandomStart(random, shape, givens);
}

struct RunPlan {
    ClimbOptions options;
    ClimbSettings settings;
    std::vector<StartBoard> from;
};

// What the jobs share: the counts and the worst board so far, for the progress lines.
struct RunState {
    std::atomic<std::int64_t> starts{0};
    std::atomic<std::int64_t> measured{0};
    std::atomic<std::int32_t> running{0};
    std::mutex lock;
    std::condition_variable finished;
    bool anyWorst = false;
    ClimbedBoard worst;
    // The costliest distinct boards of every job so far, for the starts that go on from one.
    WorstBoards elite{0};
};

// Where a climb's board came from, as its output line tells it.
std::string OriginOf(const RunPlan& plan, std::int64_t start, const ClimbOutcome& outcome) {
    std::string climb =
        "seed=" + std::to_string(plan.options.seed) + " start=" + std::to_string(start);
    if (plan.from.empty()) return climb;
    const StartBoard& board = plan.from[static_cast<std::size_t>(start) % plan.from.size()];
    return outcome.changed ? climb + " from=" + board.place : board.origin;
}

// Runs the climbs of job `job`: starts job, job + jobs, job + 2 jobs and so on, until the
// starts or the time are spent; keeps the worst board of each climb in `kept`.
void RunJob(const RunPlan& plan, std::int32_t job, RunState& state, WorstBoards& kept) {
    const ClimbOptions& options = plan.options;
    for (std::int64_t start = job; options.starts == 0 || start < options.starts;
         start += options.jobs) {
        if (ClimbClock::now() >= plan.settings.deadline) break;
        ClimbRandom random = StartRandom(options.seed, static_cast<std::uint64_t>(start));
        PuzzleCells board =
            plan.from.empty() ? RandomStartBoard(random)
                              : plan.from[static_cast<std::size_t>(start) % plan.from.size()].board;
        if (options.seeded && !plan.from.empty()) board = SeededStart(board, random);
        // Every other start goes on from one of the costliest boards so far, once there are
        // some: the worst boards lie near other bad ones, and a climb from one gets further. A
        // run without moves only measures its boards, each of them.
        std::string from;
        if (StartsFromElite(options, start)) {
            const std::lock_guard<std::mutex> hold(state.lock);
            if (const ClimbedBoard* pick = PickElite(state.elite.Boards(), random)) {
                board = pick->board;
                from = RootOf(pick->origin);
            }
        }
        std::optional<ClimbOutcome> outcome = Climb(board, plan.settings, random);
        if (!outcome) break;
        outcome->worst.origin =
            from.empty() ? OriginOf(plan, start, *outcome) : EliteOrigin(options.seed, start, from);
        kept.Offer(outcome->worst);
        state.starts += 1;
        state.measured += outcome->measured;
        const std::lock_guard<std::mutex> hold(state.lock);
        state.elite.Offer(outcome->worst);
        if (!state.anyWorst || outcome->worst.score > state.worst.score) {
            state.worst = outcome->worst;
            state.anyWorst = true;
        }
    }
    const std::lock_guard<std::mutex> hold(state.lock);
    state.running -= 1;
    state.finished.notify_all();
}

double SecondsSince(ClimbClock::time_point start) {
    return std::chrono::duration<double>(ClimbClock::now() - start).count();
}

// The cost of a typical random start: the means of a few, each field at least 1.
CostScales MeanRandomCost(const RunPlan& plan) {
    CostScales scales{0, 0, 0};
    for (std::int32_t board = 0; board < SCALE_BOARDS; ++board) {
        ClimbRandom random = StartRandom(~plan.options.seed, static_cast<std::uint64_t>(board));
        const BoardCost cost = MeasureBoard(RandomStartBoard(random), plan.settings.repeats, {});
        scales.micros += cost.micros / SCALE_BOARDS;
        scales.steps += static_cast<double>(cost.steps) / SCALE_BOARDS;
        scales.queries += static_cast<double>(cost.queries) / SCALE_BOARDS;
    }
    scales.micros = std::max(scales.micros, 1.0);
    scales.steps = std::max(scales.steps, 1.0);
    scales.queries = std::max(scales.queries, 1.0);
    return scales;
}

// The worst boards of every job, measured again one at a time, the costliest first.
std::vector<ClimbedBoard> MeasureAgain(const RunPlan& plan, const std::vector<WorstBoards>& kept) {
    const auto top = static_cast<std::size_t>(plan.options.top);
    WorstBoards candidates(top * 2);
    for (const WorstBoards& job : kept) {
        for (const ClimbedBoard& board : job.Boards()) candidates.Offer(board);
    }
    WorstBoards measured(top);
    for (ClimbedBoard board : candidates.Boards()) {
        board.cost = MeasureBoard(board.board, plan.options.repeats, {});
        board.score = ObjectiveOf(board.cost, plan.settings.objective, plan.settings.scales);
        measured.Offer(board);
    }
    return measured.Boards();
}

// Sets up the run from the options; false, with a message printed, when --from is unusable.
bool PlanRun(const ClimbOptions& options, RunPlan& plan) {
    plan.options = options;
    if (!options.from.empty()) {
        std::vector<StartBoard> boards;
        std::string error;
        if (!ReadStartBoards(options.from, boards, error)) {
            std::fprintf(stderr, "cellarithmics_climb: %s\n", error.c_str());
            return false;
        }
        // A board whose givens clash is answered at once: no start for a climb.
        for (const StartBoard& board : boards) {
            if (!FindGivenClash(board.board)) plan.from.push_back(board);
        }
        std::fprintf(stderr, "climb: %zu boards of %s, %zu with clashing givens left out\n",
                     plan.from.size(), options.from.c_str(), boards.size() - plan.from.size());
        if (plan.from.empty()) {
            std::fprintf(stderr, "cellarithmics_climb: no board to start from in %s\n",
                         options.from.c_str());
            return false;
        }
        if (plan.options.starts < 0)
            plan.options.starts = static_cast<std::int64_t>(plan.from.size());
    }
    plan.settings.objective = options.objective;
    plan.settings.steps = options.steps;
    plan.settings.temperature = options.temperature;
    plan.settings.repeats = ObjectiveTimes(options.objective) ? options.repeats : 1;
    if (options.objective == ClimbObjective::MIXED) {
        plan.settings.scales = MeanRandomCost(plan);
        std::fprintf(stderr, "climb: mixed = time / %.2fus + steps / %.1f + queries / %.1f\n",
                     plan.settings.scales.micros, plan.settings.scales.steps,
                     plan.settings.scales.queries);
    }
    return true;
}

// Runs the jobs, with a progress line now and then; returns each job's worst boards.
std::vector<WorstBoards> RunJobs(RunPlan& plan, RunState& state, ClimbClock::time_point begun) {
    if (plan.options.seconds > 0) {
        plan.settings.deadline = begun + std::chrono::duration_cast<ClimbClock::duration>(
                                             std::chrono::duration<double>(plan.options.seconds));
    }
    std::vector<WorstBoards> kept(static_cast<std::size_t>(plan.options.jobs),
                                  WorstBoards(static_cast<std::size_t>(plan.options.top)));
    state.running = plan.options.jobs;
    std::vector<std::thread> jobs;
    jobs.reserve(static_cast<std::size_t>(plan.options.jobs));
    for (std::int32_t job = 0; job < plan.options.jobs; ++job) {
        jobs.emplace_back(RunJob, std::cref(plan), job, std::ref(state),
                          std::ref(kept[static_cast<std::size_t>(job)]));
    }
    {
        std::unique_lock<std::mutex> hold(state.lock);
        while (!state.finished.wait_for(hold, PROGRESS_EVERY, [&] { return state.running == 0; })) {
            std::fprintf(stderr, "climb: %.0f s, %lld starts, %lld boards measured, worst %s\n",
                         SecondsSince(begun), static_cast<long long>(state.starts.load()),
                         static_cast<long long>(state.measured.load()),
                         state.anyWorst ? FormatClimbedLine(state.worst).c_str() : "none yet");
        }
    }
    for (std::thread& job : jobs) job.join();
    return kept;
}

}  // namespace

int main(int argc, char** argv) {
    ClimbOptions options;
    std::string error;
    if (!ParseClimbOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "cellarithmics_climb: %s\n%s", error.c_str(), CLIMB_USAGE);
        return 2;
    }
    if (options.help) {
        std::fputs(CLIMB_USAGE, stdout);
        return 0;
    }
    RunPlan plan;
    if (!PlanRun(options, plan)) return 2;

    const ClimbClock::time_point begun = ClimbClock::now();
    RunState state;
    state.elite = WorstBoards(static_cast<std::size_t>(plan.options.elite));
    const std::vector<WorstBoards> kept = RunJobs(plan, state, begun);
    const double climbed = SecondsSince(begun);
    const std::vector<ClimbedBoard> worst = MeasureAgain(plan, kept);

    std::ofstream file;
    if (!plan.options.out.empty()) {
        file.open(plan.options.out, std::ios::app);
        if (!file) {
            std::fprintf(stderr, "cellarithmics_climb: cannot append to %s\n",
                         plan.options.out.c_str());
            return 1;
        }
    }
    std::ostream& out = plan.options.out.empty() ? std::cout : file;
    for (const ClimbedBoard& board : worst) out << FormatClimbedLine(board) << '\n';
    out.flush();

    std::fprintf(stderr,
                 "climb: %.1f s, objective %s, %d jobs, %lld starts (%s), %lld boards measured, "
                 "%zu worst kept\n",
                 climbed, ObjectiveName(plan.options.objective), plan.options.jobs,
                 static_cast<long long>(state.starts.load()),
                 plan.from.empty() ? "random" : plan.options.from.c_str(),
                 static_cast<long long>(state.measured.load()), worst.size());
    if (!worst.empty())
        std::fprintf(stderr, "worst: %s\n", FormatClimbedLine(worst.front()).c_str());
    return out ? 0 : 1;
}

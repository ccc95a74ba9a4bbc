#include "app/solve_pipeline.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "app/puzzle_reader.h"
#include "core/exact/exact_solver.h"
#include "core/grade/grader.h"
#include "core/puzzle_cells.h"

// Puzzles travel in batches through a ring of slots that is never reallocated: the reading thread
// fills the slot after the last one given out and gives it out, solving threads take the given
// batches in turn and answer them, and the writing thread writes the oldest batch once it is
// answered and frees its slot. The ring's size bounds the memory, and writing oldest first
// keeps the input's order whatever the number of solving threads and whichever finishes first.
// With one job there is no one to hand over to: the thread that reads answers each batch as it
// gives it out and writes it at once, in the one slot, so no thread waits on another. With more,
// one solving thread starts with the run and the reading thread starts another, up to the jobs,
// whenever it gives out a batch that no solving thread is free to take: a run of a few puzzles
// never pays for threads it has no work for.

namespace {

// Puzzles in a batch: enough that the handing over costs little beside the solving.
constexpr std::size_t BATCH_PUZZLES = 256;

// Batches that may wait answered beside those being solved, so that a slow batch at the head
// does not leave the solving threads idle at once.
constexpr std::size_t SPARE_BATCHES = 16;

// The fault of an invalid line: the batch's puzzle at `puzzle`, written on the error stream
// once the answers up to `end` are out. Its message is put together only then, from the
// batch's names: kept whole, every invalid line would hold the input's name once more.
struct Fault {
    std::size_t end = 0;
    std::size_t puzzle = 0;
};

// Puzzles of one input on their way from the reading thread through a solving thread to the
// writing thread, and what the input's reading ended with.
struct Batch {
    // Filled by the reading thread.
    InputNames names;                   // the input's names
    std::vector<PuzzleRecord> puzzles;  // the puzzles to answer
    std::string notice;                 // a line for the error stream after the answers
    bool unreadable = false;            // the notice tells of an input that was not read whole
    bool flush = false;                 // the input had nothing more ready after these puzzles
    // Filled by the solving thread.
    std::string answers;        // the answer of each puzzle, in order
    std::vector<Fault> faults;  // in order
    SolveTally tally;           // what the answers were
    bool answered = false;      // guarded by the pipeline's mutex

    bool Empty() const { return puzzles.empty() && notice.empty(); }

    // Ready to be filled again for the input named `input`; the vectors and strings keep their
    // room.
    void Reset(const InputNames& input) {
        names = input;
        puzzles.clear();
        notice.clear();
        unreadable = false;
        flush = false;
        answers.clear();
        faults.clear();
        tally = {};
    }
};

void Put(std::ostream& stream, std::string_view text) {
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Writes the fault of the invalid `puzzle` of the input named `name`: "puzzles.txt:3: 80
// characters, not 81".
void PutFault(std::ostream& errors, std::string_view name, const PuzzleRecord& puzzle) {
    // Piece by piece: GCC 12 takes `":" + std::to_string(...)` at -O2 for a copy that may
    // overlap itself, and warns.
    Put(errors, name);
    Put(errors, ":");
    Put(errors, std::to_string(puzzle.line));
    Put(errors, ": ");
    Put(errors, puzzle.fault);
    Put(errors, "\n");
}

// Where a pipeline that answers on its reading thread writes, and what it met there.
struct InlineWriting {
    std::ostream& output;
    std::ostream& errors;
    SolveTally& tally;
};

class Pipeline final : public SolveFeed {
public:
    // With `inlineWriting`, the reading thread answers and writes every batch itself.
    Pipeline(const SolveOptions& options, std::optional<InlineWriting> inlineWriting)
        : answer_{options.format, options.unique, options.countLimit, options.grade},
          ring_(inlineWriting
                    ? 1
                    : static_cast<std::size_t>(options.jobs) +
                          std::min(static_cast<std::size_t>(options.jobs), SPARE_BATCHES) + 2),
          stopFd_(::eventfd(0, EFD_CLOEXEC)),
          inline_(inlineWriting),
          mostSolvers_(static_cast<std::size_t>(std::max(options.jobs, 1))) {
        filling_ = &ring_[0];
        solvers_.reserve(mostSolvers_);
    }
    ~Pipeline() {
        if (stopFd_ >= 0) ::close(stopFd_);
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    InputRead ReadPuzzlesOf(std::streambuf& source, const InputNames& names) override;
    void TellUnreadable(std::string message) override;
    int StopFd() const override { return stopFd_; }

    // The reading thread's last step: no more batches come.
    void FinishReading();
    // A solving thread's work: answers batches until there are no more or the run stops.
    void Solve();
    // The writing thread's work: writes every batch in order; false when `output` fails.
    bool WriteInOrder(std::ostream& output, std::ostream& errors, SolveTally& tally);
    // Stops the reading and the solving as soon as each can.
    void Stop();
    // Starts a solving thread; false when the system has no thread to give.
    bool StartSolver();
    // Waits for every solving thread to end.
    void JoinSolvers();

private:
    // Gives out the batch being filled and takes the next free slot, waiting for one; false,
    // giving out nothing more, when the run is stopping.
    bool GiveOut(bool flush);
    // Puts a puzzle into the batch being filled, giving it out when it is full.
    bool Add(PuzzleRecord& puzzle);
    // Answers each puzzle of `batch`.
    void Answer(Batch& batch) const;
    // Fills in how many solutions `puzzle` has, up to the limit, as far as the first solve
    // (`count`) has not told it.
    void CountAnswer(const PuzzleRecord& puzzle, SolutionCount count, PuzzleAnswer& answer) const;
    // Writes one answered batch; false when `output` has failed.
    bool WriteBatch(const Batch& batch, std::ostream& output, std::ostream& errors,
                    SolveTally& tally);
    // Answers and writes the batch being filled on this thread and empties it for the next;
    // false, stopping the run, when the output has failed.
    bool AnswerAndWrite(bool flush);

    const AnswerOptions answer_;
    std::vector<Batch> ring_;
    std::mutex mutex_;
    std::condition_variable readerWaits_;  // for a free slot
    std::condition_variable solversWait_;  // for a batch to answer
    std::condition_variable writerWaits_;  // for the oldest batch to be answered
    std::uint64_t givenOut_ = 0;           // batches given out by the reading thread
    std::uint64_t taken_ = 0;              // batches taken by solving threads
    std::uint64_t written_ = 0;            // batches written and freed
    std::int32_t idleSolvers_ = 0;         // solving threads waiting for a batch
    bool readingDone_ = false;
    std::atomic<bool> stopping_ = false;
    const int stopFd_;  // polls readable once stopping; -1 when no eventfd could be made

    // The reading thread's own.
    Batch* filling_;          // the slot being filled
    InputNames input_;        // the names of the input being read
    bool unflushed_ = false;  // batches went out since the last that asked for a flush

    // The writing thread's own.
    bool wroteAnswers_ = false;  // an answer has been written

    // Set when the reading thread answers and writes every batch itself.
    const std::optional<InlineWriting> inline_;

    // The solving threads, started by the run and then by the reading thread alone, and the
    // most of them.
    std::vector<std::thread> solvers_;
    const std::size_t mostSolvers_;
};

bool Pipeline::StartSolver() {
    try {
        solvers_.emplace_back([this] { Solve(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Pipeline::JoinSolvers() {
    for (std::thread& solver : solvers_) solver.join();
}

bool Pipeline::AnswerAndWrite(bool flush) {
    filling_->flush = flush;
    unflushed_ = !flush;
    Answer(*filling_);
    if (!WriteBatch(*filling_, inline_->output, inline_->errors, inline_->tally)) {
        stopping_ = true;
        return false;
    }
    filling_->Reset(input_);
    return true;
}

bool Pipeline::GiveOut(bool flush) {
    if (inline_) return AnswerAndWrite(flush);
    filling_->flush = flush;
    unflushed_ = !flush;
    std::unique_lock lock(mutex_);
    ++givenOut_;
    const bool noneFree = idleSolvers_ == 0;
    solversWait_.notify_one();
    if (noneFree && solvers_.size() < mostSolvers_) {
        lock.unlock();
        // Without another thread the ones there answer the same batches, only more slowly.
        StartSolver();
        lock.lock();
    }
    readerWaits_.wait(lock, [this] { return stopping_ || givenOut_ - written_ < ring_.size(); });
    if (stopping_) return false;
    filling_ = &ring_[givenOut_ % ring_.size()];
    lock.unlock();
    filling_->Reset(input_);
    return true;
}

bool Pipeline::Add(PuzzleRecord& puzzle) {
    if (stopping_) return false;
    filling_->puzzles.push_back(std::move(puzzle));
    return filling_->puzzles.size() < BATCH_PUZZLES || GiveOut(false);
}

InputRead Pipeline::ReadPuzzlesOf(std::streambuf& source, const InputNames& names) {
    if (stopping_) return {InputEnd::Stopped};
    // Every earlier input gave out all it filled, so this batch is empty.
    input_ = names;
    filling_->names = input_;
    const auto add = [this](PuzzleRecord& puzzle) { return Add(puzzle); };
    // What is answered goes out before the reading waits for more.
    const auto beforeBlock = [this, &source] {
        return !(unflushed_ || !filling_->Empty()) || source.in_avail() > 0 || GiveOut(true);
    };
    const InputRead read = ReadPuzzles(source, add, beforeBlock);
    if (read.end == InputEnd::Stopped || stopping_) return {InputEnd::Stopped};
    if (!filling_->Empty() && !GiveOut(false)) return {InputEnd::Stopped};
    return read;
}

void Pipeline::TellUnreadable(std::string message) {
    if (stopping_) return;
    filling_->notice = std::move(message);
    filling_->unreadable = true;
    GiveOut(false);
}

void Pipeline::FinishReading() {
    if (!filling_->Empty() && !GiveOut(false)) return;
    {
        const std::lock_guard lock(mutex_);
        readingDone_ = true;
    }
    solversWait_.notify_all();
    writerWaits_.notify_all();
}

void Pipeline::Answer(Batch& batch) const {
    for (std::size_t index = 0; index < batch.puzzles.size(); ++index) {
        if (stopping_) return;
        PuzzleRecord& puzzle = batch.puzzles[index];
        PuzzleAnswer answer;
        if (puzzle.kind == PuzzleRecord::Kind::Puzzle) {
            const SolutionCount count = SolveFirst(puzzle.cells, answer.solution);
            // A solver finds no solution where givens clash: only then is the clash looked for.
            if (count == SolutionCount::NONE) MarkClashingGivens(puzzle);
            answer.status = count == SolutionCount::NONE ? PuzzleAnswer::Status::Unsolvable
                                                         : PuzzleAnswer::Status::Solved;
            answer.unique = count == SolutionCount::ONE;
            if (answer_.countLimit > 0) CountAnswer(puzzle, count, answer);
            if (answer_.grade && count != SolutionCount::NONE) {
                answer.grade =
                    count == SolutionCount::ONE ? GradeName(GradePuzzle(puzzle.cells)) : "multiple";
            }
        }
        if (puzzle.kind == PuzzleRecord::Kind::Invalid) {
            answer.status = PuzzleAnswer::Status::Invalid;
            ++batch.tally.invalid;
        } else if (answer.status == PuzzleAnswer::Status::Solved) {
            ++batch.tally.solved;
        } else {
            ++batch.tally.unsolvable;
        }
        AppendAnswer(batch.answers, batch.names.source, puzzle, answer, answer_);
        if (answer.status == PuzzleAnswer::Status::Invalid) {
            batch.faults.push_back({batch.answers.size(), index});
        }
    }
}

void Pipeline::CountAnswer(const PuzzleRecord& puzzle, SolutionCount count,
                           PuzzleAnswer& answer) const {
    // The first solve has told none and one apart already; only several need counting.
    if (count != SolutionCount::SEVERAL) {
        answer.count = count == SolutionCount::ONE ? 1 : 0;
        answer.countLimited = answer.count >= answer_.countLimit;
        return;
    }
    const SolutionTally tally = CountSolutions(puzzle.cells, answer_.countLimit);
    answer.count = tally.count;
    answer.countLimited = tally.limited;
}

void Pipeline::Solve() {
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(mutex_);
            ++idleSolvers_;
            solversWait_.wait(lock,
                              [this] { return stopping_ || taken_ < givenOut_ || readingDone_; });
            --idleSolvers_;
            if (stopping_ || taken_ == givenOut_) return;
            batch = &ring_[taken_++ % ring_.size()];
        }
        Answer(*batch);
        {
            const std::lock_guard lock(mutex_);
            batch->answered = true;
        }
        writerWaits_.notify_one();
    }
}

bool Pipeline::WriteBatch(const Batch& batch, std::ostream& output, std::ostream& errors,
                          SolveTally& tally) {
    const std::string_view answers = batch.answers;
    std::size_t start = 0;
    // A grid starts with the blank line that parts it from the one before: the first has none.
    if (answer_.format == OutputFormat::Grid && !wroteAnswers_ && !answers.empty()) start = 1;
    wroteAnswers_ = wroteAnswers_ || !answers.empty();
    for (const Fault& fault : batch.faults) {
        Put(output, answers.substr(start, fault.end - start));
        // The answer goes out first, so that both streams sent to one place stay in order.
        output.flush();
        PutFault(errors, batch.names.faults, batch.puzzles[fault.puzzle]);
        errors.flush();
        start = fault.end;
    }
    Put(output, answers.substr(start));
    if (!batch.notice.empty()) {
        output.flush();
        Put(errors, batch.notice);
        errors.flush();
    }
    if (batch.flush) output.flush();
    tally.solved += batch.tally.solved;
    tally.unsolvable += batch.tally.unsolvable;
    tally.invalid += batch.tally.invalid;
    tally.unreadable = tally.unreadable || batch.unreadable;
    return static_cast<bool>(output);
}

bool Pipeline::WriteInOrder(std::ostream& output, std::ostream& errors, SolveTally& tally) {
    Put(output, AnswersHead(answer_));
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(mutex_);
            writerWaits_.wait(lock, [this] {
                return (written_ < givenOut_ && ring_[written_ % ring_.size()].answered) ||
                       (readingDone_ && written_ == givenOut_);
            });
            if (written_ == givenOut_) return true;
            batch = &ring_[written_ % ring_.size()];
        }
        const bool written = WriteBatch(*batch, output, errors, tally);
        {
            const std::lock_guard lock(mutex_);
            batch->answered = false;
            ++written_;
        }
        readerWaits_.notify_one();
        if (!written) return false;
    }
}

void Pipeline::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    readerWaits_.notify_all();
    solversWait_.notify_all();
    writerWaits_.notify_all();
    if (stopFd_ >= 0) {
        const std::uint64_t one = 1;
        // The counter cannot overflow from one write; nothing is to be done if it fails.
        [[maybe_unused]] const ssize_t count = ::write(stopFd_, &one, sizeof one);
    }
}

}  // namespace

bool RunSolvePipeline(const SolveOptions& options, const std::function<void(SolveFeed&)>& read,
                      std::ostream& output, std::ostream& errors, SolveTally& tally) {
    if (options.jobs <= 1) {
        Pipeline pipeline(options, InlineWriting{output, errors, tally});
        Put(output,
            AnswersHead({options.format, options.unique, options.countLimit, options.grade}));
        if (!output) return false;
        read(pipeline);
        return static_cast<bool>(output);
    }
    Pipeline pipeline(options, std::nullopt);
    if (!pipeline.StartSolver()) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no thread to solve on");
    }
    std::thread reader;
    try {
        reader = std::thread([&pipeline, &read] {
            read(pipeline);
            pipeline.FinishReading();
        });
    } catch (const std::system_error&) {
        pipeline.Stop();
        pipeline.JoinSolvers();
        throw;
    }
    const bool written = pipeline.WriteInOrder(output, errors, tally);
    if (!written) pipeline.Stop();
    reader.join();
    pipeline.JoinSolvers();
    return written;
}

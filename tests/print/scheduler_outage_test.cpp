#include <cups/ipp.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "print/printer_deadlines.h"
#include "print/printer_layer.h"
#include "tests/print/private_scheduler.h"
#include "watch/print_outcome_text.h"

// A real scheduler that hangs or dies between Create-Job and the end of the document, and
// comes back before the layer gives up on the job, or only after.

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the scheduler may take to save a job it created.
constexpr milliseconds SAVE_LIMIT{5000};

// What befalls the scheduler once the job's document has started.
enum class Outage {
    FREEZE,  // SIGSTOP, and SIGCONT to bring it back
    KILL,    // SIGKILL, and a new scheduler on the same spool and socket to bring it back
};

// Runs `action` at `at` on a thread of its own and waits for it when it goes out of scope, so
// that the scheduler is brought back whatever the case did meanwhile.
class ActionAt {
public:
    ActionAt(Clock::time_point at, std::function<bool()> action)
        : thread_([this, at, action = std::move(action)] {
              std::this_thread::sleep_until(at);
              done_ = action();
          }) {}
    ActionAt(const ActionAt&) = delete;
    ActionAt& operator=(const ActionAt&) = delete;
    ~ActionAt() { Join(); }

    // Waits for the action and tells whether it succeeded.
    bool Join() {
        if (thread_.joinable()) thread_.join();
        return done_;
    }

private:
    bool done_ = false;
    std::thread thread_;
};

struct OutageCase {
    std::string name;
    Outage outage;
    // When the scheduler is back, from just before the job was opened; none: only once
    // ClosePrintJob has returned.
    std::optional<milliseconds> backAt;
    std::string told;   // what the status row would say
    bool cancelled;     // what the outcome says of the cancel
    ipp_jstate_t left;  // the job's state on the scheduler once it is back
};

// The document is far longer than a socket holds, so that a frozen scheduler leaves a write
// waiting until the job's deadline cuts it, and the scheduler never gets the document's end.
// A scheduler that hung still holds the part it had taken in when it goes on, followed by the
// end of the stream, which it takes for the end of the document, and a job with a document
// prints unless it is cancelled first; a killed one has lost that part. The printer is paused,
// so that the job stays in the queue to be seen instead of racing the cancel to the printer.
TEST(SchedulerOutageTest, AJobCutOffByAFrozenOrKilledSchedulerIsCancelledWhenItIsBackInTime) {
    const std::string noAnswer = "the print server did not answer";
    const std::string brokeOff = "not printed: the job broke off";
    // A single cancel started at the job's deadline has given up by then; the layer has not.
    const milliseconds lateThaw =
        PRINTER_JOB_BUDGET + PRINTER_LATE_ANSWER_GRACE + PRINTER_CANCEL_BUDGET / 2;
    // Well past the budget of a single cancel started when the job broke off.
    const milliseconds restart = 2 * PRINTER_CANCEL_BUDGET;
    // What a scheduler that is away until the layer gave up keeps, out of the layer's reach:
    // a frozen one the job with the part of its document, pending, which a printer that is not
    // paused prints; a killed one the job it had saved, held without a document until its
    // multiple-operation time-out (15 minutes by default) aborts it.
    const OutageCase cases[] = {
        {"frozen, thawed before the cancel's budget ends", Outage::FREEZE, lateThaw, noAnswer, true,
         IPP_JSTATE_CANCELED},
        {"killed, started again before the cancel's budget ends", Outage::KILL, restart,
         brokeOff + " and was cancelled", true, IPP_JSTATE_CANCELED},
        {"frozen until the layer gave up", Outage::FREEZE, std::nullopt, noAnswer, false,
         IPP_JSTATE_PENDING},
        {"killed until the layer gave up", Outage::KILL, std::nullopt, brokeOff, false,
         IPP_JSTATE_HELD},
    };
    const std::string line(98, 'x');
    for (const OutageCase& c : cases) {
        PrivateScheduler scheduler({}, SchedulerGroup::OWN);
        ASSERT_TRUE(scheduler.running()) << c.name << ": " << scheduler.error();
        UseScheduler(scheduler.socketPath());
        ASSERT_TRUE(scheduler.AddPrinter("desk") && scheduler.Pause("desk"))
            << c.name << ": " << scheduler.error();

        const auto opened = Clock::now();
        const PrintJob job = OpenPrintJob("desk", "outage", "text");
        ASSERT_TRUE(job) << c.name << ": " << PrintOutcomeText(LastPrintOutcome());
        const auto created = scheduler.Jobs();
        ASSERT_EQ(created.size(), 1u) << c.name << "\n" << scheduler.Log();
        // A scheduler killed before it saved the job would know nothing of it when started
        // again, and there would be nothing to cancel.
        ASSERT_TRUE(scheduler.JobSaved(created[0].id, SAVE_LIMIT)) << c.name;
        const bool freeze = c.outage == Outage::FREEZE;
        ASSERT_TRUE(freeze ? scheduler.Freeze() : scheduler.Kill()) << c.name;
        const auto bringBack = [&scheduler, freeze] {
            return freeze ? scheduler.Thaw() : scheduler.Restart();
        };
        std::optional<ActionAt> back;
        if (c.backAt) back.emplace(opened + *c.backAt, bringBack);

        for (int i = 0; i < 20000; ++i) WritePrintLine(job, line);
        ClosePrintJob(job);
        const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - opened);
        const bool isBack = back ? back->Join() : bringBack();
        ASSERT_TRUE(isBack) << c.name << ": the scheduler did not come back\n" << scheduler.error();

        EXPECT_LT(took, PRINTER_SILENT_LIMIT) << c.name;
        const PrintOutcome outcome = LastPrintOutcome();
        EXPECT_EQ(PrintOutcomeText(outcome), c.told) << c.name;
        EXPECT_EQ(outcome.cancelled, c.cancelled) << c.name << ": what the outcome says";
        const auto jobs = scheduler.Jobs();
        ASSERT_EQ(jobs.size(), 1u) << c.name << "\n" << scheduler.Log();
        EXPECT_EQ(jobs[0].id, created[0].id) << c.name;
        EXPECT_EQ(outcome.jobId, jobs[0].id) << c.name;
        EXPECT_EQ(jobs[0].state, c.left)
            << c.name << ": the job's state on the scheduler after " << took.count() << " ms";
    }
}

}  // namespace

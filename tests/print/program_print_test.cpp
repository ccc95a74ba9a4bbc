#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/board.h"
#include "print/hard_copy_page.h"
#include "tests/print/print_test_support.h"
#include "tests/print/private_scheduler.h"
#include "tests/print/silent_socket.h"
#include "tests/terminal/terminal_session.h"

// The whole program in a pseudo-terminal, printing on a private scheduler.

namespace {

using std::chrono::milliseconds;

constexpr milliseconds SCREEN_LIMIT{10000};
constexpr int STATUS_ROW = 23;
const std::string RUN_AGAIN_PROMPT = " Run again [y or n]? ";

// The screen once the run-again prompt stands, in two forms.
struct AnsweredScreen {
    std::string dump;               // every row, numbered; empty with a failure recorded
    std::vector<std::string> rows;  // row 1 first, without trailing blanks
};

// Starts the program as `options` say, solves Easy extra fast, answers `answer` at the
// hard-copy question and returns the screen once the run-again prompt stands on row 22.
// `answerLimit` is how long the program may take from the answer to that prompt.
AnsweredScreen ScreenAfterHardCopyAnswer(const std::string& answer, milliseconds answerLimit,
                                         const LaunchOptions& options = {}) {
    TerminalSession program(options);
    const struct {
        int row;
        std::string prompt;
        std::string key;
    } steps[] = {
        {18, " Use Test data Manual data or Help [t,m or h]? ", "t"},
        {19, " Easy,Difficult,Hard, Xtreme (e,d,h,x)? ", "e"},
        {20, " Extra fast, Fast or Slow [e,f or s]? ", "e"},
    };
    for (const auto& step : steps) {
        if (!program.WaitForRow(step.row, step.prompt, SCREEN_LIMIT)) {
            ADD_FAILURE() << "no prompt \"" << step.prompt << "\" on row " << step.row << "\n"
                          << program.Dump();
            return {};
        }
        program.Type(step.key);
    }
    if (!program.WaitForRow(18, "*** Sudoku Solved ***", SCREEN_LIMIT) ||
        !program.WaitForRow(20, " Do you want a hard copy (y,n)? ", SCREEN_LIMIT)) {
        ADD_FAILURE() << "Easy was not reported solved\n" << program.Dump();
        return {};
    }
    program.Type(answer);
    if (!program.WaitForRow(22, RUN_AGAIN_PROMPT, answerLimit)) {
        ADD_FAILURE() << "after \"" << answer << "\" no run-again prompt on row 22 within "
                      << answerLimit.count() << " ms; the screen:\n"
                      << program.Dump();
        return {};
    }
    program.Settle(milliseconds(200));
    AnsweredScreen screen{program.Dump(), {}};
    for (int row = 1; row <= options.rows; ++row) screen.rows.push_back(program.Row(row));
    // The next key is the answer to the run-again prompt: "n" ends the program.
    program.Type("n");
    EXPECT_EQ(program.WaitForExit(SCREEN_LIMIT), 0) << "wait status after \"n\"";
    EXPECT_EQ(ModeDifferences(program.ModesAtStart(), program.CurrentModes()), "")
        << "the terminal's modes were not given back";
    return screen;
}

class ProgramPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scheduler.running()) << scheduler.error();
        UseScheduler(scheduler.socketPath());
        ASSERT_TRUE(scheduler.AddPrinter("desk")) << scheduler.error();
        ASSERT_TRUE(scheduler.SetDefault("desk")) << scheduler.error();
    }

    PrivateScheduler scheduler;
};

TEST_F(ProgramPrintTest, AnsweringYesPrintsThePageAndLeavesTheScreenAsNo) {
    const auto declined = ScreenAfterHardCopyAnswer("n", SCREEN_LIMIT);
    ASSERT_FALSE(declined.dump.empty());
    EXPECT_TRUE(scheduler.Jobs().empty()) << "\"n\" printed";

    const auto printed = ScreenAfterHardCopyAnswer("y", SCREEN_LIMIT);
    EXPECT_EQ(printed.dump, declined.dump);

    const auto jobs = scheduler.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, HARD_COPY_DOC_NAME);
    EXPECT_EQ(jobs[0].printer, "desk");
    const auto bytes = scheduler.PrintedBytes(jobs[0].id, SCREEN_LIMIT);
    ASSERT_TRUE(bytes.has_value()) << "the job never reached the printer\n" << scheduler.Log();
    EXPECT_EQ(*bytes, PageBytes(SolvedBoard(DIFFICULTY_EASY)));
    EXPECT_TRUE(bytes->ends_with("    -------------\r\n")) << "bytes after the last line end";
}

// Why nothing can be printed.
enum class Unprintable {
    REJECTS_JOBS,    // the default printer rejects jobs
    SILENT,          // the scheduler accepts connections and never answers
    WANTS_PASSWORD,  // the scheduler wants a password for a job, as a shared print server does
};

struct UnprintableCase {
    std::string name;
    Unprintable why;
    milliseconds answerLimit;  // the bound on the hard copy, plus a second for the terminal
};

TEST_F(ProgramPrintTest, WhenNothingCanBePrintedTheScreenIsAsAfterNo) {
    const UnprintableCase cases[] = {
        {"the default printer rejects jobs", Unprintable::REJECTS_JOBS, milliseconds(3000)},
        {"the scheduler never answers", Unprintable::SILENT, milliseconds(11000)},
        {"the scheduler wants a password", Unprintable::WANTS_PASSWORD, milliseconds(3000)},
    };
    const auto declined = ScreenAfterHardCopyAnswer("n", SCREEN_LIMIT);
    ASSERT_FALSE(declined.dump.empty());
    for (const UnprintableCase& c : cases) {
        const std::string silentPath = (scheduler.folder() / "silent.sock").string();
        std::unique_ptr<SilentSocket> silent;
        std::unique_ptr<PrivateScheduler> locked;
        PrivateScheduler* used = &scheduler;
        switch (c.why) {
            case Unprintable::REJECTS_JOBS:
                ASSERT_TRUE(scheduler.Reject("desk")) << scheduler.error();
                break;
            case Unprintable::SILENT:
                silent = std::make_unique<SilentSocket>(silentPath);
                ASSERT_TRUE(silent->listening()) << c.name;
                UseScheduler(silentPath);
                break;
            case Unprintable::WANTS_PASSWORD:
                locked = std::make_unique<PrivateScheduler>("Create-Job Print-Job Print-URI");
                ASSERT_TRUE(locked->running()) << locked->error();
                ASSERT_TRUE(locked->AddPrinter("desk")) << locked->error();
                ASSERT_TRUE(locked->SetDefault("desk")) << locked->error();
                UseScheduler(locked->socketPath());
                used = locked.get();
                break;
        }
        const auto answered = ScreenAfterHardCopyAnswer("y", c.answerLimit);
        EXPECT_EQ(answered.dump, declined.dump) << c.name;
        UseScheduler(used->socketPath());
        EXPECT_TRUE(used->Jobs().empty()) << c.name << ": something was printed";
        if (c.why == Unprintable::WANTS_PASSWORD) {
            const auto answers = used->Answers();
            EXPECT_EQ(std::count(answers.begin(), answers.end(), "401 Create-Job"), 1)
                << c.name << ": how often the scheduler asked for a password";
        }
    }
}

// --- With --controls --------------------------------------------------------------------------

// With --controls on a terminal wide enough for every field of the status row.
LaunchOptions WideWithControls() {
    LaunchOptions options = SizedLaunch(30, 120);
    options.arguments = {"--controls"};
    return options;
}

// The status row with its time left out, which differs from run to run.
std::string WithoutTime(const std::string& row) {
    return std::regex_replace(row, std::regex(R"(\d+(\.\d)? m?s)"), "TIME");
}

// Checks that `answered` is the screen after "n", `declined`, but for the status row, which
// goes on from the search's final fields to say `told`.
void ExpectTold(const AnsweredScreen& answered, const AnsweredScreen& declined,
                const std::string& told, const std::string& name) {
    ASSERT_EQ(answered.rows.size(), declined.rows.size()) << name;
    ASSERT_GE(answered.rows.size(), static_cast<std::size_t>(STATUS_ROW)) << name;
    for (std::size_t row = 0; row < answered.rows.size(); ++row) {
        if (row + 1 == STATUS_ROW) continue;
        EXPECT_EQ(answered.rows[row], declined.rows[row]) << name << ": row " << row + 1;
    }
    const std::string& status = answered.rows[STATUS_ROW - 1];
    EXPECT_EQ(WithoutTime(status), WithoutTime(declined.rows[STATUS_ROW - 1]) + "  " + told)
        << name << ": the status row after the hard copy\n"
        << answered.dump;
}

TEST_F(ProgramPrintTest, WithControlsTheStatusRowNamesTheQueueAndTheJob) {
    const auto declined = ScreenAfterHardCopyAnswer("n", SCREEN_LIMIT, WideWithControls());
    ASSERT_FALSE(declined.dump.empty());
    EXPECT_TRUE(declined.rows[STATUS_ROW - 1].starts_with("extra fast"))
        << "no status row after the search\n"
        << declined.dump;
    EXPECT_TRUE(scheduler.Jobs().empty()) << "\"n\" printed";

    const auto printed = ScreenAfterHardCopyAnswer("y", SCREEN_LIMIT, WideWithControls());
    ASSERT_FALSE(printed.dump.empty());
    const auto jobs = scheduler.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    ExpectTold(printed, declined, "sent to desk as job " + std::to_string(jobs[0].id), "sent");
    const auto bytes = scheduler.PrintedBytes(jobs[0].id, SCREEN_LIMIT);
    ASSERT_TRUE(bytes.has_value()) << "the job never reached the printer\n" << scheduler.Log();
    EXPECT_EQ(*bytes, PageBytes(SolvedBoard(DIFFICULTY_EASY)));
}

// Why a hard copy with --controls is not printed, and what the status row says of it.
enum class NotPrinted {
    NO_DEFAULT,    // the scheduler has a printer but no default
    REJECTS_JOBS,  // the default printer rejects jobs
    NO_SCHEDULER,  // nothing listens where the scheduler should be
    SILENT,        // the scheduler accepts connections and never answers
};

struct NotPrintedCase {
    std::string name;
    NotPrinted why;
    milliseconds answerLimit;  // the bound on the hard copy, plus a second for the terminal
    std::string told;
};

TEST_F(ProgramPrintTest, WithControlsTheStatusRowSaysWhyNothingWasPrinted) {
    const NotPrintedCase cases[] = {
        {"no default printer", NotPrinted::NO_DEFAULT, milliseconds(3000), "no default printer"},
        {"the default printer rejects jobs", NotPrinted::REJECTS_JOBS, milliseconds(3000),
         "not printed: Destination \"desk\" is not accepting jobs."},
        {"no scheduler", NotPrinted::NO_SCHEDULER, milliseconds(3000),
         "the print server did not answer"},
        {"the scheduler never answers", NotPrinted::SILENT, milliseconds(11000),
         "the print server did not answer"},
    };
    const auto declined = ScreenAfterHardCopyAnswer("n", SCREEN_LIMIT, WideWithControls());
    ASSERT_FALSE(declined.dump.empty());
    for (const NotPrintedCase& c : cases) {
        std::unique_ptr<PrivateScheduler> bare;
        std::unique_ptr<SilentSocket> silent;
        PrivateScheduler* used = &scheduler;
        UseScheduler(scheduler.socketPath());
        switch (c.why) {
            case NotPrinted::NO_DEFAULT:
                bare = std::make_unique<PrivateScheduler>();
                ASSERT_TRUE(bare->running()) << bare->error();
                ASSERT_TRUE(bare->AddPrinter("desk")) << bare->error();
                UseScheduler(bare->socketPath());
                used = bare.get();
                break;
            case NotPrinted::REJECTS_JOBS:
                ASSERT_TRUE(scheduler.Reject("desk")) << scheduler.error();
                break;
            case NotPrinted::NO_SCHEDULER:
                UseScheduler((scheduler.folder() / "absent.sock").string());
                break;
            case NotPrinted::SILENT: {
                const std::string path = (scheduler.folder() / "silent.sock").string();
                silent = std::make_unique<SilentSocket>(path);
                ASSERT_TRUE(silent->listening()) << c.name;
                UseScheduler(path);
                break;
            }
        }
        const auto answered = ScreenAfterHardCopyAnswer("y", c.answerLimit, WideWithControls());
        if (answered.dump.empty()) continue;
        ExpectTold(answered, declined, c.told, c.name);
        UseScheduler(used->socketPath());
        EXPECT_TRUE(used->Jobs().empty()) << c.name << ": something was printed";
    }
}

}  // namespace

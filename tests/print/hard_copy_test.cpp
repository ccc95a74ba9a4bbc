#include "print/hard_copy.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "core/program_state.h"
#include "print/hard_copy_page.h"
#include "print/printer_deadlines.h"
#include "print/printer_layer.h"
#include "tests/print/print_test_support.h"
#include "tests/print/private_scheduler.h"
#include "tests/print/silent_socket.h"
#include "tests/print/socket_relay.h"
#include "watch/print_outcome_text.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long a finished job may take to reach the backend.
constexpr milliseconds PRINT_LIMIT{10000};

// An HTTP answer that refuses a request, as a busy server gives it.
constexpr std::string_view REFUSED =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n";
// The start of an HTTP answer that a trickling server never finishes.
constexpr std::string_view ANSWER_BEGUN = "HTTP/1.1 200 OK\r\n";
// What a client sends at the end of a document: the last, empty chunk.
constexpr std::string_view DOCUMENT_END = "\r\n0\r\n\r\n";
// The start of a request to a queue: Create-Job, then the document. The default-printer
// lookup goes to the scheduler itself ("POST / ").
constexpr std::string_view QUEUE_REQUEST = "POST /printers/";

// Runs the hard copy, checking that it writes nothing to the process's outputs, and returns
// what became of it.
PrintOutcome PrintQuietly(ProgramState& state, const std::string& name) {
    OutputCapture capture;
    EXPECT_TRUE(capture.ok()) << name;
    const PrintOutcome outcome = PrintHardCopy(state);
    EXPECT_EQ(capture.Finish(), "") << name << ": the hard copy wrote to the screen";
    return outcome;
}

// Checks that `outcome` tells of job `id` on `queue` as sent.
void ExpectSent(const PrintOutcome& outcome, const std::string& queue, int id,
                const std::string& name) {
    EXPECT_EQ(outcome.kind, PrintOutcomeKind::SENT) << name << ": " << PrintOutcomeText(outcome);
    EXPECT_EQ(outcome.queue, queue) << name;
    EXPECT_EQ(outcome.jobId, id) << name << ": the job's id";
}

// Every case starts a scheduler of its own; one that cannot start fails the case.
class HardCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scheduler.running()) << scheduler.error();
        UseScheduler(scheduler.socketPath());
    }

    PrivateScheduler scheduler;
};

// --- Printing ---------------------------------------------------------------------------------

struct DefaultCase {
    std::string name;
    std::string schedulerDefault;
    std::string lpdest;    // empty: unset
    std::string printer;   // PRINTER; empty: unset
    std::string expected;  // the queue the job must reach
};

// The default is the one libcups gives the user: LPDEST, then PRINTER, then the scheduler's.
TEST_F(HardCopyTest, PrintsThePageOnTheUsersDefaultPrinter) {
    const DefaultCase cases[] = {
        {"the scheduler's default", "desk", "", "", "desk"},
        {"LPDEST before the scheduler's default", "desk", "hall", "", "hall"},
        {"PRINTER before the scheduler's default", "desk", "", "hall", "hall"},
        {"LPDEST before PRINTER", "desk", "hall", "desk", "hall"},
    };
    ASSERT_TRUE(scheduler.AddPrinter("desk")) << scheduler.error();
    ASSERT_TRUE(scheduler.AddPrinter("hall")) << scheduler.error();
    const Board board = SolvedBoard(DIFFICULTY_EASY);
    int done = 0;
    for (const DefaultCase& c : cases) {
        ASSERT_TRUE(scheduler.SetDefault(c.schedulerDefault)) << scheduler.error();
        UseScheduler(scheduler.socketPath());
        if (!c.lpdest.empty()) SetUserDefault(c.lpdest);
        if (!c.printer.empty()) ::setenv("PRINTER", c.printer.c_str(), 1);

        ProgramState state;
        state.board = board;
        const PrintOutcome outcome = PrintQuietly(state, c.name);
        EXPECT_EQ(state.printerName, c.expected) << c.name;
        EXPECT_TRUE(state.printJob) << c.name;
        EXPECT_EQ(state.keyText, "    |735|482|196|") << c.name << ": the last row line";

        const auto jobs = scheduler.Jobs();
        ASSERT_EQ(jobs.size(), static_cast<std::size_t>(++done)) << c.name;
        const ListedJob& job = jobs.back();
        EXPECT_EQ(job.printer, c.expected) << c.name;
        EXPECT_EQ(job.title, HARD_COPY_DOC_NAME) << c.name;
        ExpectSent(outcome, c.expected, job.id, c.name);
        EXPECT_EQ(scheduler.PrintedBytes(job.id, PRINT_LIMIT), PageBytes(board)) << c.name << "\n"
                                                                                 << scheduler.Log();
    }
}

TEST_F(HardCopyTest, TwoSolutionsGiveTwoJobsNamedJob1EachWithItsOwnPage) {
    ASSERT_TRUE(scheduler.AddPrinter("desk")) << scheduler.error();
    ASSERT_TRUE(scheduler.SetDefault("desk")) << scheduler.error();
    const Board boards[] = {SolvedBoard(DIFFICULTY_EASY), SolvedBoard(DIFFICULTY_DIFFICULT)};
    ProgramState state;
    std::vector<PrintOutcome> outcomes;
    for (const Board& board : boards) {
        state.board = board;
        outcomes.push_back(PrintQuietly(state, "solution"));
    }
    const auto jobs = scheduler.Jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_NE(jobs[0].id, jobs[1].id);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(jobs[i].title, HARD_COPY_DOC_NAME) << "job " << i + 1;
        ExpectSent(outcomes[i], "desk", jobs[i].id, "job " + std::to_string(i + 1));
        EXPECT_EQ(scheduler.PrintedBytes(jobs[i].id, PRINT_LIMIT), PageBytes(boards[i]))
            << "job " << i + 1;
    }
}

// Each line reaches the printer as its bytes and CR LF, the empty line as CR LF alone, in the
// order written, under the document name given.
TEST_F(HardCopyTest, PrinterLayerSendsEachLineWithCrLf) {
    ASSERT_TRUE(scheduler.AddPrinter("desk")) << scheduler.error();
    const PrintJob job = OpenPrintJob("desk", "layer check", "text");
    ASSERT_TRUE(job);
    EXPECT_EQ(LastPrintOutcome().kind, PrintOutcomeKind::NONE) << "the job is still open";
    for (const char* line : {"first", "", "x", "  last  "}) WritePrintLine(job, line);
    ClosePrintJob(job);
    ClosePrintJob(job);  // a second close of the same job does nothing
    WritePrintLine(job, "after the close");
    const auto jobs = scheduler.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "layer check");
    ExpectSent(LastPrintOutcome(), "desk", jobs[0].id, "closed twice, written after");
    EXPECT_EQ(scheduler.PrintedBytes(jobs[0].id, PRINT_LIMIT), "first\r\n\r\nx\r\n  last  \r\n");
}

// A scheduler that is slow but answers before the deadline still gets the whole page: the
// deadlines cut only what runs past them.
TEST_F(HardCopyTest, ASlowSchedulerStillPrintsThePage) {
    const struct {
        const char* name;
        CutPoint slow;
    } cases[] = {
        {"a slow answer to the lookup",
         {"POST / ", 1, 0, AtCut::DELAY, "", PRINTER_LOOKUP_BUDGET / 2}},
        {"a slow answer to Create-Job",
         {std::string(QUEUE_REQUEST), 1, 0, AtCut::DELAY, "", PRINTER_JOB_BUDGET / 2}},
        {"a slow answer to the document",
         {std::string(DOCUMENT_END), 1, 0, AtCut::DELAY, "", PRINTER_JOB_BUDGET / 2}},
    };
    ASSERT_TRUE(scheduler.AddPrinter("desk")) << scheduler.error();
    ASSERT_TRUE(scheduler.SetDefault("desk")) << scheduler.error();
    const Board board = SolvedBoard(DIFFICULTY_EASY);
    int done = 0;
    for (const auto& c : cases) {
        const std::string path = (scheduler.folder() / "slow.sock").string();
        std::filesystem::remove(path);
        SocketRelay relay(path, scheduler.socketPath(), c.slow);
        ASSERT_TRUE(relay.listening()) << c.name;
        UseScheduler(path);

        ProgramState state;
        state.board = board;
        const PrintOutcome outcome = PrintQuietly(state, c.name);
        EXPECT_EQ(relay.cuts(), 1) << c.name << ": answers held back";
        EXPECT_TRUE(state.printJob) << c.name;
        const auto jobs = scheduler.Jobs();
        ASSERT_EQ(jobs.size(), static_cast<std::size_t>(++done)) << c.name;
        ExpectSent(outcome, "desk", jobs.back().id, c.name);
        EXPECT_EQ(scheduler.PrintedBytes(jobs.back().id, PRINT_LIMIT), PageBytes(board))
            << c.name << "\n"
            << scheduler.Log();
    }
}

// No job is opened for the empty printer name or a datatype other than plain text.
TEST_F(HardCopyTest, PrinterLayerOpensNoJobWithoutNameOrForOtherData) {
    ASSERT_TRUE(scheduler.AddPrinter("desk")) << scheduler.error();
    const struct {
        const char* name;
        const char* printer;
        const char* datatype;
        PrintOutcomeKind outcome;
    } cases[] = {{"empty printer name", "", "text", PrintOutcomeKind::NO_DEFAULT_PRINTER},
                 {"raw data", "desk", "raw", PrintOutcomeKind::NONE}};
    for (const auto& c : cases) {
        // A job sent just before leaves an outcome that the case must replace.
        const PrintJob before = OpenPrintJob("desk", "before", "text");
        WritePrintLine(before, "a page");
        ClosePrintJob(before);
        ASSERT_EQ(LastPrintOutcome().kind, PrintOutcomeKind::SENT)
            << c.name << ": " << PrintOutcomeText(LastPrintOutcome());
        const PrintJob job = OpenPrintJob(c.printer, "job1", c.datatype);
        EXPECT_FALSE(job) << c.name;
        EXPECT_EQ(LastPrintOutcome().kind, c.outcome)
            << c.name << ": " << PrintOutcomeText(LastPrintOutcome());
        WritePrintLine(job, "nothing");
        ClosePrintJob(job);
    }
    for (const ListedJob& job : scheduler.Jobs()) {
        EXPECT_EQ(job.title, "before") << "job " << job.id << " is not one sent before a case";
    }
}

// A write that fails part-way through a document leaves nothing on the scheduler: the job is
// cancelled and nothing of it is printed. The document is far longer than libcups keeps back
// and than a socket holds, so that its lines go out while they are written and the failure
// shows at a write.
TEST_F(HardCopyTest, PrinterLayerCancelsTheJobWhenAWriteFails) {
    ASSERT_TRUE(scheduler.AddPrinter("desk")) << scheduler.error();
    const std::string breakLine = "the connection breaks after this line";
    const std::string path = (scheduler.folder() / "relay.sock").string();
    SocketRelay relay(path, scheduler.socketPath(), {breakLine, 1, breakLine.size()});
    ASSERT_TRUE(relay.listening()) << path;
    UseScheduler(path);

    const PrintJob job = OpenPrintJob("desk", "long document", "text");
    ASSERT_TRUE(job);
    WritePrintLine(job, breakLine);
    const std::string line(98, 'x');
    for (int i = 0; i < 20000; ++i) WritePrintLine(job, line);
    ClosePrintJob(job);
    EXPECT_EQ(relay.cuts(), 1) << "the relay did not cut the job's connection";

    const auto jobs = scheduler.Jobs();
    ASSERT_EQ(jobs.size(), 1u) << scheduler.Log();
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_CANCELED)
        << "the scheduler kept the job, in state " << jobs[0].state;
    const PrintOutcome outcome = LastPrintOutcome();
    EXPECT_EQ(PrintOutcomeText(outcome), "not printed: the job broke off and was cancelled");
    EXPECT_EQ(outcome.jobId, jobs[0].id);
    EXPECT_TRUE(scheduler.PrintedFiles().empty()) << "the printer received bytes";
}

// --- When nothing can be printed -----------------------------------------------------------

// How far a case's job gets on the scheduler before the failure.
enum class JobReach {
    NONE,     // no job is created
    CREATED,  // Create-Job succeeds, the document never starts
    STARTED,  // the document starts and fails before its end
};

// The sockets a case puts in front of its scheduler, kept for as long as the case runs.
struct CaseSockets {
    std::unique_ptr<SilentSocket> silent;
    std::unique_ptr<SocketRelay> relay;
};

struct FailureCase {
    std::string name;
    std::string passwordFor;  // the operations the case's scheduler wants a password for
    // Prepares the case on its own scheduler and returns the server libcups is to use.
    std::function<std::string(PrivateScheduler&, CaseSockets& made)> prepare;
    milliseconds bound;
    JobReach reach = JobReach::NONE;
    // An answer the scheduler must have given exactly once ("401 Create-Job"), or empty: it
    // shows that the job failed where the case says, and that nothing was tried again.
    std::string answer;
    // What the status row says became of the hard copy, the scheduler's words included.
    std::string told;
};

std::string SilentSocketIn(PrivateScheduler& s, CaseSockets& made) {
    const std::string path = (s.folder() / "silent.sock").string();
    made.silent = std::make_unique<SilentSocket>(path);
    EXPECT_TRUE(made.silent->listening()) << path;
    return path;
}

// Makes "desk" the scheduler's default printer, one that would print the page.
std::string DefaultDesk(PrivateScheduler& s, CaseSockets& /*made*/) {
    EXPECT_TRUE(s.AddPrinter("desk")) << s.error();
    EXPECT_TRUE(s.SetDefault("desk")) << s.error();
    return s.socketPath();
}

// A default printer reached through a relay that cuts the job's connection at `cut`.
std::function<std::string(PrivateScheduler&, CaseSockets&)> DeskBehindRelay(CutPoint cut) {
    return [cut](PrivateScheduler& s, CaseSockets& made) {
        const std::string target = DefaultDesk(s, made);
        const std::string path = (s.folder() / "relay.sock").string();
        made.relay = std::make_unique<SocketRelay>(path, target, cut);
        EXPECT_TRUE(made.relay->listening()) << path;
        return path;
    };
}

// Each case runs the hard copy on a terminal of its own, where a password prompt or any other
// output would show and a read of the keyboard would wait until the case is ended.
TEST(HardCopyFailureTest, NothingIsPrintedOrShownAndTheCallReturnsInTime) {
    const milliseconds quick{2000};
    const milliseconds silent = PRINTER_SILENT_LIMIT;
    const std::string queueRequest(QUEUE_REQUEST);
    const std::string answerBegun(ANSWER_BEGUN);
    const std::string jobPassword = "Create-Job Print-Job Print-URI";
    const std::string noDefault = "no default printer";
    const std::string noAnswer = "the print server did not answer";
    const std::string brokeOff = "not printed: the job broke off and was cancelled";
    // The scheduler's own words for its refusals.
    const std::string unknown = "not printed: The printer or class does not exist.";
    const std::string rejects = "not printed: Destination \"desk\" is not accepting jobs.";
    const std::string unauthorized = "not printed: Unauthorized";
    const FailureCase cases[] = {
        {"no default printer", "",
         [](PrivateScheduler& s, CaseSockets&) {
             EXPECT_TRUE(s.AddPrinter("desk")) << s.error();
             return s.socketPath();
         },
         quick, JobReach::NONE, "", noDefault},
        {"a default printer that does not exist", "",
         [](PrivateScheduler& s, CaseSockets& made) {
             DefaultDesk(s, made);
             SetUserDefault("nowhere");
             return s.socketPath();
         },
         quick, JobReach::NONE, "", unknown},
        {"a default printer that rejects jobs", "",
         [](PrivateScheduler& s, CaseSockets& made) {
             DefaultDesk(s, made);
             EXPECT_TRUE(s.Reject("desk")) << s.error();
             return s.socketPath();
         },
         quick, JobReach::NONE, "", rejects},
        {"no scheduler: nothing at the socket path", "",
         [](PrivateScheduler& s, CaseSockets&) { return (s.folder() / "absent.sock").string(); },
         quick, JobReach::NONE, "", noAnswer},
        {"no scheduler: a socket file left behind", "",
         [](PrivateScheduler& s, CaseSockets& made) {
             const std::string path = SilentSocketIn(s, made);
             made.silent->Abandon();
             return path;
         },
         quick, JobReach::NONE, "", noAnswer},
        {"a scheduler that never answers", "", SilentSocketIn, silent, JobReach::NONE, "",
         noAnswer},
        {"a scheduler that never answers, LPDEST set", "",
         [](PrivateScheduler& s, CaseSockets& made) {
             SetUserDefault("desk");
             return SilentSocketIn(s, made);
         },
         silent, JobReach::NONE, "", noAnswer},
        // The printer is the default and takes jobs: only the password stands in the way.
        {"a scheduler that wants a password for the job", jobPassword, DefaultDesk, quick,
         JobReach::NONE, "401 Create-Job", unauthorized},
        // Something in front of the scheduler refuses the document's request as it begins, as
        // unavailable: libcups tells that as it tells a scheduler it cannot reach.
        {"the document cannot start after Create-Job", "",
         DeskBehindRelay({"POST ", 2, 0, AtCut::REPLY, std::string(REFUSED)}), quick,
         JobReach::CREATED, "200 Create-Job", noAnswer},
        // The scheduler checks the password once the whole document is in.
        {"the scheduler wants a password for the document", "Send-Document", DefaultDesk, quick,
         JobReach::STARTED, "401 Send-Document", unauthorized},
        // The title, the top rule and the first three rows pass; the rest of the page does not.
        {"the connection breaks in the middle of the page", "",
         DeskBehindRelay({std::string(HARD_COPY_RULE), 2, 0}), quick, JobReach::STARTED, "",
         brokeOff},
        // A header line every 0.2 s: no wait of libcups' ever sees a quiet spell.
        {"a scheduler that trickles its answer", "",
         DeskBehindRelay({"POST ", 1, 0, AtCut::TRICKLE, answerBegun}), silent, JobReach::NONE, "",
         noAnswer},
        {"a scheduler that trickles its answer to Create-Job", "",
         DeskBehindRelay({queueRequest, 1, 0, AtCut::TRICKLE, answerBegun}), silent, JobReach::NONE,
         "", noAnswer},
        // The whole page passes but for its last chunk, and the answer never ends.
        {"a scheduler that trickles its answer to the document", "",
         DeskBehindRelay({std::string(DOCUMENT_END), 1, 0, AtCut::TRICKLE, answerBegun}), silent,
         JobReach::STARTED, "200 Create-Job", noAnswer},
        // The job exists; the document goes nowhere and nothing answers it.
        {"a scheduler that goes quiet after Create-Job", "",
         DeskBehindRelay({queueRequest, 2, 0, AtCut::QUIET}), silent, JobReach::STARTED,
         "200 Create-Job", noAnswer},
        // The job is created, but its id arrives after the job's time is up.
        {"the answer to Create-Job comes after the deadline", "",
         DeskBehindRelay({queueRequest, 1, 0, AtCut::DELAY, "",
                          PRINTER_JOB_BUDGET + PRINTER_LATE_ANSWER_GRACE / 2}),
         silent, JobReach::CREATED, "200 Create-Job", noAnswer},
    };
    const Board board = SolvedBoard(DIFFICULTY_EASY);
    for (const FailureCase& c : cases) {
        // A scheduler of the case's own, so that nothing of an earlier case is left on it.
        PrivateScheduler scheduler(c.passwordFor);
        ASSERT_TRUE(scheduler.running()) << c.name << ": " << scheduler.error();
        UseScheduler(scheduler.socketPath());
        CaseSockets made;
        const std::string server = c.prepare(scheduler, made);
        ::setenv("CUPS_SERVER", server.c_str(), 1);
        cupsSetServer(nullptr);

        // The child leaves what the status row would say in a file of the scheduler's folder.
        const std::filesystem::path toldFile = scheduler.folder() / "told";
        const TerminalRun run = RunOnOwnTerminal(
            [&board, &toldFile] {
                ProgramState state;
                state.board = board;
                const PrintOutcome outcome = PrintHardCopy(state);
                std::ofstream(toldFile) << PrintOutcomeText(outcome);
                return state.printJob ? 1 : 0;
            },
            c.bound + quick);
        std::cout << "[ timing ] " << c.name << ": " << run.took.count() << " ms" << std::endl;
        if (!run.status) {
            ADD_FAILURE() << c.name << ": the hard copy did not return in " << run.took.count()
                          << " ms; the terminal shows \"" << run.written << "\"";
            continue;
        }
        EXPECT_LT(run.took, c.bound) << c.name;
        EXPECT_EQ(run.written, "") << c.name << ": the hard copy wrote to the terminal";
        EXPECT_EQ(*run.status, c.reach == JobReach::STARTED ? 1 : 0)
            << c.name << ": 1 is a job returned by OpenPrintJob, 0 none";
        std::ostringstream told;
        told << std::ifstream(toldFile).rdbuf();
        EXPECT_EQ(told.str(), c.told) << c.name << ": what the status row would say";

        const auto jobs = scheduler.Jobs();
        if (c.reach == JobReach::NONE) {
            EXPECT_TRUE(jobs.empty()) << c.name << ": a job reached the scheduler";
        } else {
            ASSERT_EQ(jobs.size(), 1u) << c.name << "\n" << scheduler.Log();
            EXPECT_EQ(jobs[0].state, IPP_JSTATE_CANCELED)
                << c.name << ": the scheduler kept the job, in state " << jobs[0].state;
        }
        EXPECT_TRUE(scheduler.PrintedFiles().empty()) << c.name << ": the printer received bytes";
        if (!c.answer.empty()) {
            const auto answers = scheduler.Answers();
            EXPECT_EQ(std::count(answers.begin(), answers.end(), c.answer), 1)
                << c.name << ": how often the scheduler answered " << c.answer;
        }
        if (made.relay) {
            EXPECT_EQ(made.relay->cuts(), 1) << c.name << ": connections cut";
        }
    }
}

}  // namespace

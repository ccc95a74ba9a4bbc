// Every way the program ends: its status, and the terminal it leaves behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/screen/screen_steps.h"
#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

using std::chrono::milliseconds;

// From the start screen to the run-again prompt after Easy is solved and no copy is wanted.
testing::AssertionResult ReachRunAgain(TerminalSession& session) {
    // The steps run as a chain: each one starts only if the one before succeeded, so the first
    // failure, with its own message, is what the caller gets back. SolveTestPuzzle leaves the
    // session at the hard-copy question, which the "n" then turns down.
    testing::AssertionResult step = SolveTestPuzzle(session, "e", EASY_SOLUTION);
    if (step) step = TypeKey(session, "n");
    if (step && !session.WaitForRow(22, RUN_AGAIN_PROMPT)) {
        step = testing::AssertionFailure() << "no run-again prompt:\n" << session.Dump();
    }
    // Callers note the length of the output right after this returns, so the prompt must be fully
    // drawn first; otherwise its last bytes would count as written after the answer.
    if (step) step = session.Settle() ? testing::AssertionSuccess() : testing::AssertionFailure();
    return step;
}

// The parameter is the key to type, as a C string of one character.
class RunAgainAnswerTest : public testing::TestWithParam<const char*> {};

TEST_P(RunAgainAnswerTest, EveryAnswerButLowerCaseYEndsWithStatusZero) {
    const std::string answer = GetParam();
    TerminalSession session;
    ASSERT_TRUE(ReachRunAgain(session));
    // Taken before the key is typed, so that WroteNoTextSince looks only at what the program
    // writes in reply to the answer.
    const std::size_t offset = session.Output().size();
    session.Type(answer);
    EXPECT_TRUE(EndsWith(session, 0, 0)) << "answer " << KeyName(answer);
    EXPECT_TRUE(LeftTerminalAsFound(session)) << "answer " << KeyName(answer);
    EXPECT_TRUE(WroteNoTextSince(session, offset)) << "answer " << KeyName(answer);
    // The shell's prompt comes on the row below the question, and the last screen stays.
    EXPECT_EQ(session.Cursor(), (CellPosition{23, 1})) << session.Dump();
    EXPECT_EQ(session.Row(18), SOLVED_MESSAGE) << session.Dump();
}

INSTANTIATE_TEST_SUITE_P(Answers, RunAgainAnswerTest,
                         testing::Values("n", "Y", "x", "N", "\x1b", "\r"),
                         [](const testing::TestParamInfo<const char*>& named) {
                             // gtest accepts only letters, digits and underscores in a test name,
                             // and no two alike. "^M" would break the first rule, so Enter gets a
                             // word of its own, and "Key_" stands before the names that are passed
                             // through.
                             const std::string name = KeyName(named.param);
                             if (name == "ESC") return std::string("Esc");
                             if (name == "^M") return std::string("Enter");
                             return "Key_" + name;
                         });

// The counterpart of RunAgainAnswerTest: a lower-case "y" is the one answer that must not end the
// program. The board left from the solved puzzle has to be gone, and the questions start over with
// the source prompt.
TEST(EndingTest, YesToRunAgainStartsAFreshRunWithAnEmptyBoard) {
    TerminalSession session;
    ASSERT_TRUE(ReachRunAgain(session));
    ASSERT_TRUE(TypeKey(session, "y"));
    ASSERT_TRUE(ReachesSourcePrompt(session));
    EXPECT_TRUE(RowsBecome(session, 1, RunScreen(EMPTY_BOARD, SOURCE_PROMPT, "", "", "")));
    EXPECT_FALSE(session.CursorVisible());
    // Every answer is asked again.
    ASSERT_TRUE(TypeKey(session, "m"));
    EXPECT_TRUE(session.WaitForRow(19, SPEED_PROMPT)) << session.Dump();
}

TEST(EndingTest, XInManualEntryEndsAtOnceWithStatusZero) {
    TerminalSession session;
    ASSERT_TRUE(StartManualEntry(session));
    ASSERT_TRUE(TypeKeys(session, "120"));
    // The redraws for the three entries must be in before the offset is taken, or they would look
    // like text written on the way out.
    ASSERT_TRUE(session.Settle());
    const std::size_t offset = session.Output().size();
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
    EXPECT_TRUE(LeftTerminalAsFound(session));
    EXPECT_TRUE(WroteNoTextSince(session, offset));
    // Three cells are entered, 1, 2 and a blank shown as 0, so the mark stands in column 4 and the
    // five cells after it are still empty: 3 + 1 + 5 = 9.
    EXPECT_EQ(session.Row(5), BoardRowLine("120>00000")) << "the last screen stays";
}

TEST(EndingTest, XDuringTheSearchEndsWithStatusZeroButUpperCaseXDoesNot) {
    TerminalSession session;
    ASSERT_TRUE(ReachXtremeSearch(session, "f"));
    session.Type("X");
    // WaitForExit gives an empty optional while the process is still running, so this line passes
    // only after the full half second. The search has to outlast that time for the "x" below to
    // meet it still at work.
    EXPECT_FALSE(session.WaitForExit(milliseconds(500))) << "X ended the search";
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
    EXPECT_TRUE(LeftTerminalAsFound(session));
    // A search that finished by itself would show the solved message here, and the ending above
    // would then prove nothing about the key.
    EXPECT_NE(session.Row(18), SOLVED_MESSAGE) << "the search ran to its end instead";
}

// One way to be stopped: reach takes a new session to the place, act delivers the key or signal
// there, and the process must then die by signalNumber.
struct SignalCase {
    // Becomes part of the test's name unchanged, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<testing::AssertionResult(TerminalSession&)> reach;
    std::function<void(TerminalSession&)> act;
    int signalNumber;
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

// The places where the program is stopped, each reached from the start screen.
testing::AssertionResult AtSourcePrompt(TerminalSession& session) {
    return ReachesSourcePrompt(session);
}

testing::AssertionResult AtSpeedPrompt(TerminalSession& session) {
    // The "m" answers the source prompt, and the question about speed comes next.
    testing::AssertionResult step = ReachesSourcePrompt(session);
    if (step) step = TypeKey(session, "m");
    return step;
}

testing::AssertionResult AtHardCopyPrompt(TerminalSession& session) {
    return SolveTestPuzzle(session, "e", EASY_SOLUTION);
}

testing::AssertionResult InSlowSearch(TerminalSession& session) {
    return ReachXtremeSearch(session, "s");
}

// In the fast search, held in the middle of a drawing: the test reads nothing for a while, so
// the terminal's buffer fills and the program waits inside a write with the output position
// somewhere in the board.
testing::AssertionResult InFastSearch(TerminalSession& session) {
    testing::AssertionResult step = ReachXtremeSearch(session, "f");
    if (step) std::this_thread::sleep_for(milliseconds(300));
    return step;
}

// What stops it: a key typed into the terminal, or a signal sent to the process.
std::function<void(TerminalSession&)> Typing(const char* key) {
    // The lambda keeps the pointer, not the text, and runs long after this call has returned, so
    // key must be a string literal or live as long as the case list.
    return [key](TerminalSession& session) { session.Type(key); };
}

std::function<void(TerminalSession&)> Sending(int signalNumber) {
    // The process id is read when the action runs, because the session does not exist yet when the
    // list of cases is built.
    return [signalNumber](TerminalSession& session) { ::kill(session.Pid(), signalNumber); };
}

// Every signal whose default action ends the process, at one place or another.
std::vector<SignalCase> SignalCases() {
    // SIGRTMIN and SIGRTMAX are worked out at run time by the C library, so they can't serve as
    // compile-time constants such as case labels; here they are read as the list is built.
    std::vector<SignalCase> cases = {
        {"CtrlC_AtSourcePrompt", AtSourcePrompt, Typing("\x03"), SIGINT},
        {"CtrlC_InManualEntry", StartManualEntry, Typing("\x03"), SIGINT},
        {"CtrlBackslash_AtSpeedPrompt", AtSpeedPrompt, Typing("\x1c"), SIGQUIT},
        {"CtrlC_InSlowSearch", InSlowSearch, Typing("\x03"), SIGINT},
        {"CtrlC_InFastSearch", InFastSearch, Typing("\x03"), SIGINT},
        {"Sigterm_AtSourcePrompt", AtSourcePrompt, Sending(SIGTERM), SIGTERM},
        {"Sigterm_InSlowSearch", InSlowSearch, Sending(SIGTERM), SIGTERM},
        {"Sigterm_InFastSearch", InFastSearch, Sending(SIGTERM), SIGTERM},
        {"Sigterm_AtRunAgainPrompt", ReachRunAgain, Sending(SIGTERM), SIGTERM},
        {"Sighup_AtHardCopyPrompt", AtHardCopyPrompt, Sending(SIGHUP), SIGHUP},
        {"Sighup_InManualEntry", StartManualEntry, Sending(SIGHUP), SIGHUP},
        // Ending without a core.
        {"Sigusr1_AtSourcePrompt", AtSourcePrompt, Sending(SIGUSR1), SIGUSR1},
        {"Sigusr1_InFastSearch", InFastSearch, Sending(SIGUSR1), SIGUSR1},
        {"Sigusr2_InManualEntry", StartManualEntry, Sending(SIGUSR2), SIGUSR2},
        {"Sigalrm_AtSourcePrompt", AtSourcePrompt, Sending(SIGALRM), SIGALRM},
        {"Sigalrm_InSlowSearch", InSlowSearch, Sending(SIGALRM), SIGALRM},
        {"Sigvtalrm_AtSpeedPrompt", AtSpeedPrompt, Sending(SIGVTALRM), SIGVTALRM},
        {"Sigprof_InFastSearch", InFastSearch, Sending(SIGPROF), SIGPROF},
        {"Sigpipe_AtHardCopyPrompt", AtHardCopyPrompt, Sending(SIGPIPE), SIGPIPE},
        {"Sigpoll_AtRunAgainPrompt", ReachRunAgain, Sending(SIGPOLL), SIGPOLL},
        {"Sigpwr_AtSourcePrompt", AtSourcePrompt, Sending(SIGPWR), SIGPWR},
        {"Sigstkflt_InManualEntry", StartManualEntry, Sending(SIGSTKFLT), SIGSTKFLT},
        {"Sigrtmin_AtSourcePrompt", AtSourcePrompt, Sending(SIGRTMIN), SIGRTMIN},
        {"Sigrtmax_InFastSearch", InFastSearch, Sending(SIGRTMAX), SIGRTMAX},
        // Ending with a core where the limit allows one (the tests allow none).
        {"Sigquit_InFastSearch", InFastSearch, Sending(SIGQUIT), SIGQUIT},
        {"Sigabrt_AtSourcePrompt", AtSourcePrompt, Sending(SIGABRT), SIGABRT},
        {"Sigill_InManualEntry", StartManualEntry, Sending(SIGILL), SIGILL},
        {"Sigtrap_AtSpeedPrompt", AtSpeedPrompt, Sending(SIGTRAP), SIGTRAP},
        {"Sigsys_AtSourcePrompt", AtSourcePrompt, Sending(SIGSYS), SIGSYS},
        {"Sigxcpu_InFastSearch", InFastSearch, Sending(SIGXCPU), SIGXCPU},
        {"Sigxfsz_AtRunAgainPrompt", ReachRunAgain, Sending(SIGXFSZ), SIGXFSZ},
    };
#ifndef CELLARITHMICS_SANITIZED
    // The sanitizers keep these for their own reports, so only a plain build handles them.
    cases.push_back({"Sigsegv_AtSourcePrompt", AtSourcePrompt, Sending(SIGSEGV), SIGSEGV});
    // These signals come from kill and not from a faulting instruction, so the cases check the way
    // the program ends, not how it behaves after a real memory or arithmetic error.
    cases.push_back({"Sigbus_InFastSearch", InFastSearch, Sending(SIGBUS), SIGBUS});
    cases.push_back({"Sigfpe_InManualEntry", StartManualEntry, Sending(SIGFPE), SIGFPE});
#endif
    return cases;
}

class SignalEndingTest : public testing::TestWithParam<SignalCase> {};

// The process must be seen to die by the signal itself. A program that caught SIGINT and called
// exit(130) would look the same in a shell's $?, but its wait status would show a normal exit and
// fail here.
TEST_P(SignalEndingTest, RestoresTheTerminalAndDiesByTheSignal) {
    const SignalCase& c = GetParam();
    TerminalSession session;
    // A failed reach stops the test before act, since a signal sent at some other place would test
    // a different case from the one named.
    ASSERT_TRUE(c.reach(session)) << c.name;
    c.act(session);
    // A process killed by a signal has no exit status, so -1 stands in that position; the endings
    // by key pass 0 and 0 instead.
    EXPECT_TRUE(EndsWith(session, -1, c.signalNumber)) << c.name;
    EXPECT_TRUE(LeftTerminalAsFound(session)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, SignalEndingTest, testing::ValuesIn(SignalCases()),
                         [](const testing::TestParamInfo<SignalCase>& named) {
                             return std::string(named.param.name);
                         });

// blockedSignal both sets up the launch and picks the expected ending: empty leaves the hangup
// signal to do its work, SIGHUP keeps it from being delivered.
struct LostTerminalCase {
    const char* name;
    std::function<testing::AssertionResult(TerminalSession&)> reach;
    std::optional<int> blockedSignal;
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const LostTerminalCase& c, std::ostream* out) { *out << c.name; }

class LostTerminalTest : public testing::TestWithParam<LostTerminalCase> {};

TEST_P(LostTerminalTest, EndsPromptlyWhenTheTerminalGoesAway) {
    const LostTerminalCase& c = GetParam();
    LaunchOptions options;
    options.blockedSignal = c.blockedSignal;
    TerminalSession session(options);
    ASSERT_TRUE(c.reach(session)) << c.name;
    // The program should be idle at its prompt when the terminal goes, so that the loss meets it
    // waiting for a key and not halfway through a drawing.
    ASSERT_TRUE(session.Settle());
    session.CloseTerminal();
    // An empty result means the program was still running after five seconds. The check below must
    // stay an ASSERT, because the lines after it dereference the status.
    const std::optional<int> status = session.WaitForExit(milliseconds(5000));
    ASSERT_TRUE(status) << c.name << ": the program goes on without its terminal";
    if (c.blockedSignal) {
        // Without the hangup signal the program notices the end of input itself.
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0)
            << c.name << ": wait status " << *status;
    } else {
        // Losing the terminal can reach the program in two ways, as SIGHUP and as a failed or
        // ended read, and either may win. Death by SIGHUP and a non-zero exit are therefore both
        // accepted; status 0 is not.
        EXPECT_TRUE((WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) ||
                    (WIFEXITED(*status) && WEXITSTATUS(*status) != 0))
            << c.name << ": wait status " << *status;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, LostTerminalTest,
    testing::Values(LostTerminalCase{"Hangup_AtSourcePrompt", AtSourcePrompt, std::nullopt},
                    LostTerminalCase{"Hangup_InManualEntry", StartManualEntry, std::nullopt},
                    LostTerminalCase{"EndOfInput_AtSourcePrompt", AtSourcePrompt, SIGHUP},
                    LostTerminalCase{"EndOfInput_InManualEntry", StartManualEntry, SIGHUP},
                    LostTerminalCase{"EndOfInput_AtRunAgainPrompt", ReachRunAgain, SIGHUP}),
    [](const testing::TestParamInfo<LostTerminalCase>& named) {
        return std::string(named.param.name);
    });

// The processor time the process has used so far, in clock ticks.
long CpuTicks(pid_t pid) {
    // The process must not have been waited for yet, since its entry under /proc goes away with
    // that and the parsing below needs the line.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    // Counting starts at 3 because the process id and the command name are already cut off. From
    // "42 (a b) S 1 ..." the last ")" plus 2 leads to "S", which is field 3; fields 14 and 15 are
    // the user and system time.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) utime = std::stol(field);
        if (index == 15) stime = std::stol(field);
    }
    // Both parts are needed: a loop that polls spends much of its time inside system calls, which
    // count as system time. With 7 and 3 ticks the result is 10.
    return utime + stime;
}

TEST(EndingTest, WaitingAtAPromptSpendsNoProcessorTime) {
    const std::vector<
        std::pair<const char*, std::function<testing::AssertionResult(TerminalSession&)>>>
        prompts = {{"source prompt", AtSourcePrompt},
                   {"manual entry", StartManualEntry},
                   {"run-again prompt", ReachRunAgain}};
    // With the usual 100 ticks a second, the limit below is 100 / 5 = 20 ticks, or a fifth of a
    // second.
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    for (const auto& [name, reach] : prompts) {
        TerminalSession session;
        ASSERT_TRUE(reach(session)) << name;
        // Drawing the prompt costs processor time too, so it has to be over before the first
        // reading.
        ASSERT_TRUE(session.Settle());
        const long before = CpuTicks(session.Pid());
        // This wait is the measured span; its result doesn't matter, only the processor time used
        // between the readings on either side of it.
        session.Settle(milliseconds(1000), milliseconds(3000));
        const long used = CpuTicks(session.Pid()) - before;
        // A waiting program sleeps; one that polls in a loop would use the whole second.
        EXPECT_LT(used, ticksPerSecond / 5) << name << ": " << used << " ticks in one second";
    }
}

// Says which of standard input and output the child gets as a pipe; the other one is the slave
// side of a pseudo-terminal.
struct NoTerminalCase {
    const char* name;
    bool inputIsPipe;
    bool outputIsPipe;
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const NoTerminalCase& c, std::ostream* out) { *out << c.name; }

class NoTerminalTest : public testing::TestWithParam<NoTerminalCase> {};

// Reads what is there on a non-blocking descriptor.
std::string Drain(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t count = 0;
    // The loop ends on 0, when all writers have closed, and on -1, which covers both an empty
    // non-blocking descriptor and a pseudo-terminal master whose slave side is closed. On a
    // blocking descriptor with a writer still open it could wait for ever.
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

TEST_P(NoTerminalTest, SaysSoInOneLineAndExitsWithStatusOne) {
    const NoTerminalCase& c = GetParam();
    int master = -1;
    int slave = -1;
    // Opened in every case, even when both descriptors are pipes, so that the set-up and clean-up
    // are the same for all three.
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int input[2];
    int output[2];
    int errors[2];
    ASSERT_EQ(::pipe(input), 0);
    ASSERT_EQ(::pipe(output), 0);
    ASSERT_EQ(::pipe(errors), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(c.inputIsPipe ? input[0] : slave, STDIN_FILENO);
        ::dup2(c.outputIsPipe ? output[1] : slave, STDOUT_FILENO);
        ::dup2(errors[1], STDERR_FILENO);
        // The copies made by dup2 stay open when the originals are closed, so the program starts
        // with none of these extra ends. This relies on the test's own descriptors 0 to 2 being
        // open, which puts the new ones above 2.
        for (const int fd :
             {master, slave, input[0], input[1], output[0], output[1], errors[0], errors[1]}) {
            ::close(fd);
        }
        // execv returns only if it fails. The child then leaves with 127, which the check for
        // status 1 rejects, and _exit keeps it from running the test program's exit handlers.
        char* argv[] = {const_cast<char*>(ProgramPath()), nullptr};
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    // The input pipe stays open: a program that waited for keys would wait here for ever.
    for (const int fd : {slave, input[0], output[1], errors[1]}) ::close(fd);

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + milliseconds(5000);
    // Stays 0 while the child runs and becomes its process id once it is reaped. waitpid comes
    // before the clock in the loop condition, so a child that ended just before the deadline is
    // still noticed.
    pid_t waited = 0;
    while ((waited = ::waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        ::usleep(5000);
    }
    // Out of time: the child is killed and then waited for, so that neither a running process nor
    // a zombie outlives the test.
    if (waited == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << c.name << ": the program did not end at once";
    }
    // Drain needs non-blocking descriptors. The child has ended by now, so what it wrote is
    // already in the buffers, and adding the flag to the current ones leaves the others as they
    // were.
    for (const int fd : {master, output[0], errors[0]}) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    const std::string message = Drain(errors[0]);
    // Both places are read whichever one was standard output, so text sent to the terminal through
    // standard input is caught as well.
    const std::string written = Drain(output[0]) + Drain(master);
    for (const int fd : {master, input[1], output[0], errors[0]}) ::close(fd);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
        << c.name << ": wait status " << status;
    // Asks for at least one character besides the newline. It also guards the next check: for an
    // empty message size() - 1 wraps round to the very value find returns for "not found", and the
    // two would compare equal.
    EXPECT_GT(message.size(), 1U) << c.name;
    // The first newline must be the last character. "ab\n" has it at 2 = 3 - 1 and passes;
    // "a\nb\n" has it at 1, not 3, and fails.
    EXPECT_EQ(message.find('\n'), message.size() - 1)
        << c.name << ": not one line: \"" << message << "\"";
    EXPECT_EQ(written, "") << c.name << ": the program wrote to its output";
}

INSTANTIATE_TEST_SUITE_P(Descriptors, NoTerminalTest,
                         testing::Values(NoTerminalCase{"InputIsAPipe", true, false},
                                         NoTerminalCase{"OutputIsAPipe", false, true},
                                         NoTerminalCase{"BothArePipes", true, true}),
                         [](const testing::TestParamInfo<NoTerminalCase>& named) {
                             return std::string(named.param.name);
                         });

}  // namespace

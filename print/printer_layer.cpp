#include "print/printer_layer.h"

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "print/cups_library.h"
#include "print/printer_deadlines.h"

// Every request goes over a connection of this layer's own with a deadline: libcups' default
// connection can wait for minutes on a scheduler that accepts and never answers.

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting libcups call asks whether to go on waiting.
constexpr double WAIT_SLICE_SECONDS = 0.25;
// How long a cancel that reached no scheduler waits before it tries again: short enough that
// a scheduler started again gets the cancel soon after it listens, long enough not to spin.
constexpr std::chrono::milliseconds CANCEL_RETRY_PAUSE{100};

constexpr std::string_view TEXT_DATATYPE = "text";

// How each line of a document ends: CR LF, as WritePrintLine promises; the page's own, apart
// from the screen's, which is the console's.
constexpr std::string_view PAGE_LINE_END = "\r\n";

// What the last operation found, for LastPrintOutcome; the layer runs on the program's thread.
PrintOutcome lastOutcome;

// Notes an outcome of `kind` with nothing more to tell.
void NoteKind(PrintOutcomeKind kind) { lastOutcome = PrintOutcome{.kind = kind}; }

// The loaded libcups; only called once a lookup or a job has found it loaded.
const CupsLibrary& Cups() { return *LoadedCupsLibrary(); }

// Whether libcups could be loaded; when not, the outcome says the print system is missing.
bool PrintSystemThere() {
    if (LoadedCupsLibrary() != nullptr) return true;
    NoteKind(PrintOutcomeKind::NO_PRINT_SYSTEM);
    return false;
}

// Supplies no password to a scheduler that asks for one. libcups' own callback would write a
// prompt on the terminal, switch its modes and read the user's next keys as the password; a
// hard copy asks nothing, so such a scheduler prints nothing, as if there were no printer.
const char* NoPassword(const char* /*prompt*/, http_t* /*http*/, const char* /*method*/,
                       const char* /*resource*/, void* /*data*/) {
    return nullptr;
}

// Shuts a socket down at a time that can be moved, from a thread of its own. libcups asks
// whether to go on waiting only after a quiet spell, which a scheduler that trickles bytes
// never leaves; on a socket shut down every wait ends at once, a read with the end of the
// stream and a write with EPIPE (libcups ignores SIGPIPE for its connections).
class SocketCutter {
public:
    SocketCutter() = default;
    SocketCutter(const SocketCutter&) = delete;
    SocketCutter& operator=(const SocketCutter&) = delete;
    ~SocketCutter() { Stop(); }

    // Watches `socket` to shut it down at `at`; false when no thread could be started. The
    // thread blocks every signal, so that signals still reach the program's own thread.
    bool Start(int socket, Clock::time_point at) {
        Stop();
        socket_ = socket;
        at_ = at;
        stopping_ = false;
        cut_ = false;
        sigset_t all;
        sigset_t previous;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &previous);
        try {
            thread_ = std::thread(&SocketCutter::Watch, this);
        } catch (const std::system_error&) {
            // No thread, no deadline: the caller does without the connection.
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return thread_.joinable();
    }

    // Moves the cut to `at`; a time already past cuts at once.
    void MoveTo(Clock::time_point at) {
        {
            const std::lock_guard lock(mutex_);
            at_ = at;
        }
        changed_.notify_one();
    }

    // True once the socket has been shut down.
    bool cut() const { return cut_.load(); }

    // Stops watching and leaves the socket as it is; stopping twice is harmless. The owner
    // stops the cutter before it closes the socket, so that a number the system hands out
    // again is never shut down.
    void Stop() {
        if (!thread_.joinable()) return;
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_one();
        thread_.join();
    }

private:
    // Waits for the cut or a stop, whichever comes first, and cuts the socket at its time. The
    // socket is known by its number, which libcups, reconnecting inside a call, most often
    // gets again for the new socket.
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (Clock::now() >= at_) {
                ::shutdown(socket_, SHUT_RDWR);
                cut_ = true;
                return;
            }
            changed_.wait_until(lock, at_);
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    Clock::time_point at_{};  // when to cut, guarded by mutex_
    bool stopping_ = false;   // guarded by mutex_
    int socket_ = -1;
    std::atomic<bool> cut_{false};
    std::thread thread_;
};

// One connection to the scheduler that gives up at a deadline, whatever the scheduler sends,
// and remembers that it did.
class SchedulerLink {
public:
    SchedulerLink() = default;
    SchedulerLink(const SchedulerLink&) = delete;
    SchedulerLink& operator=(const SchedulerLink&) = delete;
    ~SchedulerLink() { Close(); }

    // Connects to the scheduler libcups is set up for, with `budget` for all that follows;
    // false when it cannot be reached in time.
    bool Open(std::chrono::milliseconds budget) { return OpenUntil(Clock::now() + budget); }

    // Connects as Open does, with `deadline` for all that follows.
    bool OpenUntil(Clock::time_point deadline) {
        Close();
        deadline_ = waitLimit_ = deadline;
        timedOut_ = false;
        return Connect();
    }

    // The open connection, or null once it is closed or never opened.
    http_t* http() const { return http_; }

    // When the work on the connection must be done.
    Clock::time_point deadline() const { return deadline_; }

    // True while the connection is open and neither gave up nor ran past its deadline: a
    // request that timed out can still report success, so its answer is not trusted alone.
    bool Usable() const {
        return http_ != nullptr && !timedOut_ && !cutter_.cut() && Clock::now() < deadline_;
    }

    // Lets waits on the connection go on until `grace` past the deadline, for an answer that
    // must be known even when it comes late; zero ends them at the deadline again. What
    // arrives past the deadline still leaves the link unusable.
    void WaitPastDeadline(std::chrono::milliseconds grace) {
        waitLimit_ = deadline_ + grace;
        cutter_.MoveTo(waitLimit_);
    }

    // Closes the connection; closing twice is harmless.
    void Close() {
        cutter_.Stop();
        if (http_ != nullptr) Cups().httpClose(http_);
        http_ = nullptr;
    }

private:
    // Opens the connection with what is left of the budget as the most a connect may take,
    // and has it cut at the deadline.
    bool Connect() {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        if (left <= std::chrono::milliseconds::zero()) return false;
        // libcups keeps the password callback per thread, so it is set on the thread that
        // makes the requests, before any of them.
        Cups().cupsSetPasswordCB2(&NoPassword, nullptr);
        const auto connectTime = std::min(PRINTER_CONNECT_TIMEOUT, left);
        http_ = Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC,
                                    Cups().cupsEncryption(), 1,
                                    static_cast<int>(connectTime.count()), nullptr);
        if (http_ == nullptr) return false;
        if (!cutter_.Start(Cups().httpGetFd(http_), waitLimit_)) {
            Close();
            return false;
        }
        // The callback's data is this object, which does not move while the link is open.
        Cups().httpSetTimeout(http_, WAIT_SLICE_SECONDS, &SchedulerLink::KeepWaiting, this);
        return true;
    }

    // libcups asks this after each quiet slice of a wait: go on (1) until the wait's limit.
    static int KeepWaiting(http_t* /*http*/, void* data) {
        auto& link = *static_cast<SchedulerLink*>(data);
        if (Clock::now() < link.waitLimit_) return 1;
        link.timedOut_ = true;
        return 0;
    }

    http_t* http_ = nullptr;
    Clock::time_point deadline_{};   // the work must be done by then
    Clock::time_point waitLimit_{};  // waits end then: the deadline, or a little past it
    bool timedOut_ = false;
    SocketCutter cutter_;
};

// Why a request on `link` failed, from what libcups last noted: no answer when the link gave
// up or libcups could not reach the scheduler or heard it is unavailable (which it tells
// alike); `broken` when libcups found the connection broken or the answer unreadable; else a
// refusal in the scheduler's words.
PrintOutcome FailureOn(const SchedulerLink& link, PrintOutcomeKind broken) {
    const ipp_status_t status = Cups().cupsLastError();
    if (!link.Usable() || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
        return {.kind = PrintOutcomeKind::NO_ANSWER};
    }
    // After some broken connections the last status libcups noted is still an earlier success.
    if (status <= IPP_STATUS_OK_CONFLICTING || status == IPP_STATUS_ERROR_INTERNAL) {
        return {.kind = broken};
    }
    const char* words = Cups().cupsLastErrorString();
    return {.kind = PrintOutcomeKind::REFUSED,
            .refusal = words != nullptr && *words != '\0' ? words : Cups().ippErrorString(status)};
}

// Sends a Create-Job request for `printerName` titled `title` and returns the new job's id, or
// 0, whether or not the answer came in time: a job the scheduler created is there to cancel.
// The request is built here rather than by cupsCreateJob, which first looks the printer up
// and, when that fails, asks around on libcups' default connection without any time limit.
int CreateJob(SchedulerLink& link, const std::string& printerName, const std::string& title) {
    char uri[HTTP_MAX_URI];
    Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                            Cups().ippPort(), "/printers/%s", printerName.c_str());
    ipp_t* request = Cups().ippNewRequest(IPP_OP_CREATE_JOB);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                        Cups().cupsUser());
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                        title.c_str());
    const std::string resource = "/printers/" + printerName;
    link.WaitPastDeadline(PRINTER_LATE_ANSWER_GRACE);
    // cupsDoRequest takes the request and frees it.
    ipp_t* response = Cups().cupsDoRequest(link.http(), request, resource.c_str());
    link.WaitPastDeadline(std::chrono::milliseconds::zero());
    int id = 0;
    if (response != nullptr && Cups().ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING) {
        if (ipp_attribute_t* attribute =
                Cups().ippFindAttribute(response, "job-id", IPP_TAG_INTEGER)) {
            id = Cups().ippGetInteger(attribute, 0);
        }
    }
    if (id == 0) lastOutcome = FailureOn(link, PrintOutcomeKind::NO_ANSWER);
    Cups().ippDelete(response);
    return id;
}

// Ends the document on `link` and reads the scheduler's answer: true when it took the document
// whole, else the outcome says why not. This is what cupsFinishDocument does, but that reports
// the last error libcups noted, which after a connection broke at the end of the document is
// still an earlier success.
bool FinishDocument(const SchedulerLink& link, const std::string& printerName) {
    const std::string resource = "/printers/" + printerName;
    ipp_t* response = Cups().cupsGetResponse(link.http(), resource.c_str());
    const bool taken = response != nullptr &&
                       Cups().ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING &&
                       link.Usable();
    if (!taken) lastOutcome = FailureOn(link, PrintOutcomeKind::BROKE_OFF);
    Cups().ippDelete(response);
    return taken;
}

}  // namespace

struct PrintJobRecord {
    SchedulerLink link;       // the job's own connection, open until the job is closed
    std::string printerName;  // the queue the job was created on
    int id = 0;               // the scheduler's job id
    bool broken = false;      // a write failed: the rest of the document is not sent
    bool late = false;        // the failed write ran into the job's deadline
    bool closed = false;      // ClosePrintJob has run
};

namespace {

// What a scheduler made of a cancel.
enum class CancelAnswer {
    TAKEN,    // the job is cancelled
    REFUSED,  // the scheduler answered no: it has no such job, or the job is past cancelling
    UNHEARD,  // no scheduler answered in time, or the connection broke before the answer
};

// Asks the scheduler on `link` to cancel job `id` of `printerName`. The request is built here,
// as cupsCancelJob2 builds it, so that the answer itself is read rather than the last status
// libcups noted, which after a broken connection can still be an earlier success.
CancelAnswer AskToCancel(const SchedulerLink& link, const std::string& printerName, int id) {
    char uri[HTTP_MAX_URI];
    Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                            Cups().ippPort(), "/printers/%s", printerName.c_str());
    ipp_t* request = Cups().ippNewRequest(IPP_OP_CANCEL_JOB);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    Cups().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                        Cups().cupsUser());
    // cupsDoRequest takes the request and frees it.
    ipp_t* response = Cups().cupsDoRequest(link.http(), request, "/jobs/");
    CancelAnswer answer = CancelAnswer::UNHEARD;
    if (response != nullptr && link.Usable()) {
        answer = Cups().ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING
                     ? CancelAnswer::TAKEN
                     : CancelAnswer::REFUSED;
    }
    Cups().ippDelete(response);
    return answer;
}

// Cancels job `id` of `printerName` over fresh connections, trying again after a short pause
// for as long as no scheduler answers, until `until`; true when the scheduler took the cancel.
// A scheduler that hangs takes the request and answers once it goes on, and one that was
// killed and started again still holds the job it had saved: either drops the job as soon as
// it answers again. An answer of no ends the tries.
bool CancelJobBy(const std::string& printerName, int id, Clock::time_point until) {
    while (Clock::now() < until) {
        SchedulerLink cancel;
        if (cancel.OpenUntil(until)) {
            const CancelAnswer answer = AskToCancel(cancel, printerName, id);
            if (answer != CancelAnswer::UNHEARD) return answer == CancelAnswer::TAKEN;
        }
        cancel.Close();
        std::this_thread::sleep_until(std::min(Clock::now() + CANCEL_RETRY_PAUSE, until));
    }
    return false;
}

// Cancels a created job whose document did not reach the scheduler whole, and notes in the
// outcome, which says why, whether the scheduler took the cancel. Left alone, the job would
// stay: a scheduler keeps a job without a document held for many minutes, and one that gets
// the end of the stream in the middle of a document takes that for the document's end and
// prints the part it holds. The cancel goes over fresh connections, since the job's may have
// broken or run out of time, and is tried for the cancel's budget past the job's deadline and
// the late answer's grace, however early the job broke off, and for that budget at least.
void CancelUnfinishedJob(PrintJobRecord& job, PrintOutcome why) {
    const Clock::time_point until =
        std::max(job.link.deadline() + PRINTER_LATE_ANSWER_GRACE, Clock::now()) +
        PRINTER_CANCEL_BUDGET;
    job.link.Close();
    why.queue = job.printerName;
    why.jobId = job.id;
    why.cancelled = CancelJobBy(job.printerName, job.id, until);
    lastOutcome = std::move(why);
}

}  // namespace

std::string GetDefaultPrinterName() {
    if (!PrintSystemThere()) return {};
    SchedulerLink link;
    if (!link.Open(PRINTER_LOOKUP_BUDGET)) {
        NoteKind(PrintOutcomeKind::NO_ANSWER);
        return {};
    }
    const char* name = Cups().cupsGetDefault2(link.http());
    if (name == nullptr || !link.Usable()) {
        // A scheduler that knows of no default answers "not found", or names none.
        const ipp_status_t status = Cups().cupsLastError();
        const bool noDefault =
            name == nullptr && link.Usable() &&
            (status == IPP_STATUS_ERROR_NOT_FOUND || status <= IPP_STATUS_OK_CONFLICTING);
        lastOutcome = noDefault ? PrintOutcome{.kind = PrintOutcomeKind::NO_DEFAULT_PRINTER}
                                : FailureOn(link, PrintOutcomeKind::NO_ANSWER);
        return {};
    }
    NoteKind(*name == '\0' ? PrintOutcomeKind::NO_DEFAULT_PRINTER : PrintOutcomeKind::NONE);
    return name;
}

PrintJob OpenPrintJob(std::string_view printerName, std::string_view docName,
                      std::string_view datatype) {
    if (printerName.empty()) {
        NoteKind(PrintOutcomeKind::NO_DEFAULT_PRINTER);
        return nullptr;
    }
    // Only plain text is laid out by the print system; nothing else is ever sent.
    if (datatype != TEXT_DATATYPE) {
        NoteKind(PrintOutcomeKind::NONE);
        return nullptr;
    }
    if (!PrintSystemThere()) return nullptr;
    auto job = std::make_shared<PrintJobRecord>();
    job->printerName.assign(printerName);
    const std::string title(docName);
    if (!job->link.Open(PRINTER_JOB_BUDGET)) {
        NoteKind(PrintOutcomeKind::NO_ANSWER);
        return nullptr;
    }

    job->id = CreateJob(job->link, job->printerName, title);
    if (job->id == 0) return nullptr;
    if (!job->link.Usable()) {
        CancelUnfinishedJob(*job, {.kind = PrintOutcomeKind::NO_ANSWER});
        return nullptr;
    }

    const http_status_t started = Cups().cupsStartDocument(
        job->link.http(), job->printerName.c_str(), job->id, title.c_str(), CUPS_FORMAT_TEXT, 1);
    if (started != HTTP_STATUS_CONTINUE || !job->link.Usable()) {
        CancelUnfinishedJob(*job, FailureOn(job->link, PrintOutcomeKind::BROKE_OFF));
        return nullptr;
    }
    NoteKind(PrintOutcomeKind::NONE);
    return job;
}

void WritePrintLine(const PrintJob& job, std::string_view line) {
    if (!job || job->broken || !job->link.Usable()) return;
    for (const std::string_view piece : {line, PAGE_LINE_END}) {
        if (piece.empty()) continue;  // a zero-length write would end the document early
        if (Cups().cupsWriteRequestData(job->link.http(), piece.data(), piece.size()) !=
                HTTP_STATUS_CONTINUE ||
            !job->link.Usable()) {
            job->broken = true;
            // A write cut at the deadline tells of a silent scheduler, not a broken connection.
            job->late = !job->link.Usable();
            return;
        }
    }
}

void ClosePrintJob(const PrintJob& job) {
    if (!job || job->closed) return;
    job->closed = true;
    // A broken or late document is never finished, so that part of a page is not handed over
    // as the whole page; a document whose end the scheduler did not take is no better.
    if (job->broken || !job->link.Usable()) {
        const bool silent = !job->broken || job->late;
        CancelUnfinishedJob(
            *job, {.kind = silent ? PrintOutcomeKind::NO_ANSWER : PrintOutcomeKind::BROKE_OFF});
        return;
    }
    if (!FinishDocument(job->link, job->printerName)) {
        CancelUnfinishedJob(*job, lastOutcome);
        return;
    }
    job->link.Close();
    lastOutcome = {.kind = PrintOutcomeKind::SENT, .queue = job->printerName, .jobId = job->id};
}

PrintOutcome LastPrintOutcome() { return lastOutcome; }

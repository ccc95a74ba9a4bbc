#include "print/printer_layer.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <string>

// Every request goes over a connection of this layer's own with a deadline: libcups' default
// connection can wait for minutes on a scheduler that accepts and never answers.

namespace {

using Clock = std::chrono::steady_clock;

// How long the scheduler gets to accept a connection.
constexpr std::chrono::milliseconds CONNECT_TIMEOUT{1000};
// Everything the default-printer lookup may take, connecting included.
constexpr std::chrono::milliseconds LOOKUP_BUDGET{3000};
// Everything one job may take, from connecting to the end of its document.
constexpr std::chrono::milliseconds JOB_BUDGET{5000};
// The two budgets together stay under the ten seconds that a silent scheduler may cost.
// How often a waiting libcups call asks whether to go on waiting.
constexpr double WAIT_SLICE_SECONDS = 0.25;

constexpr std::string_view TEXT_DATATYPE = "text";
constexpr std::string_view LINE_END = "\r\n";

// Supplies no password to a scheduler that asks for one. libcups' own callback would write a
// prompt on the terminal, switch its modes and read the user's next keys as the password; a
// hard copy asks nothing, so such a scheduler prints nothing, as if there were no printer.
const char* NoPassword(const char* /*prompt*/, http_t* /*http*/, const char* /*method*/,
                       const char* /*resource*/, void* /*data*/) {
    return nullptr;
}

// One connection to the scheduler that gives up at a deadline and remembers that it did.
class SchedulerLink {
public:
    SchedulerLink() = default;
    SchedulerLink(const SchedulerLink&) = delete;
    SchedulerLink& operator=(const SchedulerLink&) = delete;
    ~SchedulerLink() { Close(); }

    // Connects to the scheduler libcups is set up for, with `budget` for all that follows;
    // false when it cannot be reached in time.
    bool Open(std::chrono::milliseconds budget) {
        deadline_ = Clock::now() + budget;
        timedOut_ = false;
        return Connect();
    }

    // Closes the connection and connects afresh within what is left of the same budget; false
    // when a wait already gave up, the time is up or the scheduler cannot be reached.
    bool Reopen() {
        Close();
        return !timedOut_ && Connect();
    }

    // The open connection, or null once it is closed or never opened.
    http_t* http() const { return http_; }

    // True while the connection is open and neither gave up nor ran past its deadline: a
    // request that timed out can still report success, so its answer is not trusted alone.
    bool Usable() const { return http_ != nullptr && !timedOut_ && Clock::now() < deadline_; }

    // Closes the connection; closing twice is harmless.
    void Close() {
        if (http_ != nullptr) httpClose(http_);
        http_ = nullptr;
    }

private:
    // Opens the connection with what is left of the budget as the most a connect may take.
    bool Connect() {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        if (left <= std::chrono::milliseconds::zero()) return false;
        // libcups keeps the password callback per thread, so it is set on the thread that
        // makes the requests, before any of them.
        cupsSetPasswordCB2(&NoPassword, nullptr);
        const auto connectTime = std::min(CONNECT_TIMEOUT, left);
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             static_cast<int>(connectTime.count()), nullptr);
        if (http_ == nullptr) return false;
        // The callback's data is this object, which does not move while the link is open.
        httpSetTimeout(http_, WAIT_SLICE_SECONDS, &SchedulerLink::KeepWaiting, this);
        return true;
    }

    // libcups asks this after each quiet slice of a wait: go on (1) until the deadline.
    static int KeepWaiting(http_t* /*http*/, void* data) {
        auto& link = *static_cast<SchedulerLink*>(data);
        if (Clock::now() < link.deadline_) return 1;
        link.timedOut_ = true;
        return 0;
    }

    http_t* http_ = nullptr;
    Clock::time_point deadline_{};
    bool timedOut_ = false;
};

// Sends a Create-Job request for `printerName` titled `title` and returns the new job's id, or
// 0. The request is built here rather than by cupsCreateJob, which first looks the printer up
// and, when that fails, asks around on libcups' default connection without any time limit.
int CreateJob(const SchedulerLink& link, const std::string& printerName, const std::string& title) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", printerName.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    const std::string resource = "/printers/" + printerName;
    // cupsDoRequest takes the request and frees it.
    ipp_t* response = cupsDoRequest(link.http(), request, resource.c_str());
    int id = 0;
    if (response != nullptr && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING) {
        if (ipp_attribute_t* attribute = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER)) {
            id = ippGetInteger(attribute, 0);
        }
    }
    ippDelete(response);
    return link.Usable() ? id : 0;
}

// Ends the document on `link` and reads the scheduler's answer: true when it took the document
// whole. This is what cupsFinishDocument does, but that reports the last error libcups noted,
// which after a connection broke at the end of the document is still an earlier success.
bool FinishDocument(const SchedulerLink& link, const std::string& printerName) {
    const std::string resource = "/printers/" + printerName;
    ipp_t* response = cupsGetResponse(link.http(), resource.c_str());
    const bool taken =
        response != nullptr && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    return taken && link.Usable();
}

}  // namespace

struct PrintJobRecord {
    SchedulerLink link;       // the job's own connection, open until the job is closed
    std::string printerName;  // the queue the job was created on
    int id = 0;               // the scheduler's job id
    bool broken = false;      // a write failed: the rest of the document is not sent
    bool closed = false;      // ClosePrintJob has run
};

namespace {

// Cancels a created job whose document did not reach the scheduler whole. Closing the job's
// connection makes the scheduler drop the part of a document it holds, but it keeps the job
// itself, held, for many minutes; the cancel goes over a fresh connection, since the job's own
// may have broken, and is skipped once the job's time is up.
void CancelUnfinishedJob(PrintJobRecord& job) {
    if (!job.link.Reopen()) return;
    cupsCancelJob2(job.link.http(), job.printerName.c_str(), job.id, 0);
    job.link.Close();
}

}  // namespace

std::string GetDefaultPrinterName() {
    SchedulerLink link;
    if (!link.Open(LOOKUP_BUDGET)) return {};
    const char* name = cupsGetDefault2(link.http());
    if (name == nullptr || !link.Usable()) return {};
    return name;
}

PrintJob OpenPrintJob(std::string_view printerName, std::string_view docName,
                      std::string_view datatype) {
    // Only plain text is laid out by the print system; nothing else is ever sent.
    if (printerName.empty() || datatype != TEXT_DATATYPE) return nullptr;
    auto job = std::make_shared<PrintJobRecord>();
    job->printerName.assign(printerName);
    const std::string title(docName);
    if (!job->link.Open(JOB_BUDGET)) return nullptr;

    job->id = CreateJob(job->link, job->printerName, title);
    if (job->id == 0) return nullptr;

    const http_status_t started = cupsStartDocument(job->link.http(), job->printerName.c_str(),
                                                    job->id, title.c_str(), CUPS_FORMAT_TEXT, 1);
    if (started != HTTP_STATUS_CONTINUE || !job->link.Usable()) {
        CancelUnfinishedJob(*job);
        return nullptr;
    }
    return job;
}

void WritePrintLine(const PrintJob& job, std::string_view line) {
    if (!job || job->broken || !job->link.Usable()) return;
    for (const std::string_view piece : {line, LINE_END}) {
        if (piece.empty()) continue;  // a zero-length write would end the document early
        if (cupsWriteRequestData(job->link.http(), piece.data(), piece.size()) !=
                HTTP_STATUS_CONTINUE ||
            !job->link.Usable()) {
            job->broken = true;
            return;
        }
    }
}

void ClosePrintJob(const PrintJob& job) {
    if (!job || job->closed) return;
    job->closed = true;
    // A broken or late document is never finished, so that part of a page is not handed over
    // as the whole page; a document whose end the scheduler did not take is no better.
    const bool finished =
        !job->broken && job->link.Usable() && FinishDocument(job->link, job->printerName);
    job->link.Close();
    if (!finished) CancelUnfinishedJob(*job);
}

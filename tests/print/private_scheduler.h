#pragma once

#include <cups/ipp.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One job as the scheduler lists it.
struct ListedJob {
    int id = 0;
    std::string printer;
    std::string title;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
};

// Which process group a scheduler runs in.
enum class SchedulerGroup {
    TESTS,  // the tests' own: an interrupt from the terminal ends it with them
    // one of its own, so that it stays stopped once frozen: the kernel continues the stopped
    // members of a group that no member's parent ties to the session any longer, as under a
    // detached runner, whenever one of them ends
    OWN,
};

// A CUPS scheduler of the test's own in a fresh temporary folder, listening only on a socket
// there, with printers whose backend copies each job's bytes to a file in that folder. Started
// by the constructor and stopped by the destructor; every setup failure is a test failure.
class PrivateScheduler {
public:
    // `passwordFor` names the IPP operations, separated by blanks, for which the scheduler wants
    // a user name and password, as a shared print server does; empty: none.
    explicit PrivateScheduler(std::string passwordFor = {},
                              SchedulerGroup group = SchedulerGroup::TESTS);
    PrivateScheduler(const PrivateScheduler&) = delete;
    PrivateScheduler& operator=(const PrivateScheduler&) = delete;
    ~PrivateScheduler();

    // False, with the reason in error(), when the scheduler could not be set up or started.
    bool running() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // The folder that holds everything, and the scheduler's socket in it.
    const std::filesystem::path& folder() const { return folder_; }
    std::string socketPath() const { return (folder_ / "cups.sock").string(); }

    // Adds a queue that accepts jobs and prints them through the capturing backend.
    bool AddPrinter(const std::string& name);
    // Makes `name` the scheduler's default printer.
    bool SetDefault(const std::string& name);
    // Makes `name` refuse new jobs.
    bool Reject(const std::string& name);
    // Stops `name` printing: it still takes jobs and keeps them pending.
    bool Pause(const std::string& name);

    // Every job the scheduler knows of, finished or not, on every queue.
    std::vector<ListedJob> Jobs() const;

    // The bytes the backend received for job `id`, once the job has reached it within `limit`.
    std::optional<std::string> PrintedBytes(int id, std::chrono::milliseconds limit) const;

    // The names of the files the backend has written, finished or not.
    std::vector<std::string> PrintedFiles() const;

    // How the scheduler answered each request, in order, as its HTTP status and the IPP
    // operation ("401 Create-Job").
    std::vector<std::string> Answers() const;

    // The scheduler's error log, for failure messages.
    std::string Log() const;

    // Stops the scheduler with SIGSTOP, as a server that hangs: the kernel still accepts
    // connections and takes bytes for it, but nothing answers until Thaw. Only a scheduler
    // in a group of its own can be frozen.
    bool Freeze();
    // Lets a frozen scheduler go on.
    bool Thaw();
    // Ends the scheduler with SIGKILL, as a server that crashes: its socket file stays behind
    // and its spool keeps the jobs it had saved.
    bool Kill();
    // Starts a killed scheduler again on the same folder, spool and socket.
    bool Restart();
    // True once the scheduler has saved job `id` in its spool, where it finds the job again
    // when it is started again, within `limit`.
    bool JobSaved(int id, std::chrono::milliseconds limit) const;

private:
    bool Setup(const std::string& passwordFor);
    bool Start();
    bool Admin(const std::vector<std::string>& arguments);

    std::filesystem::path folder_;
    SchedulerGroup group_;
    pid_t pid_ = -1;
    std::string error_;
};

// Points libcups in this process, and the programs it starts, at `server` (a socket path), with
// LPDEST and PRINTER unset.
void UseScheduler(const std::string& server);

// Sets LPDEST for this process and its children.
void SetUserDefault(const std::string& printer);

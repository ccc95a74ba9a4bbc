/*
 * Runs a private cupsd from a temporary folder, with a shell script as the printer backend, so
 * that tests can print through a real scheduler and read back the delivered bytes. Construction
 * writes the folder and its configuration, then starts the daemon and waits for its socket. Queues
 * are changed with the CUPS command-line tools and jobs are listed through libcups, both over that
 * socket, while printed data, request results and logs are read from files in the folder. The
 * methods that signal the daemon share pid_; Kill resets it to -1, which Restart requires before
 * it starts another daemon on the same files.
 */
#include "tests/print/private_scheduler.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds START_LIMIT{10};
// After this long the destructor turns from SIGTERM to SIGKILL.
constexpr std::chrono::seconds STOP_LIMIT{5};
// Both the file name of the backend script and the scheme of the device URI, which is how the
// scheduler finds the backend for a queue. The script strips a literal `capture:`, so the two have
// to change together.
constexpr std::string_view BACKEND_NAME = "capture";

// The backend: asked with no arguments it names itself; asked to print job $1 it copies the
// document (the file in $6, else standard input) to job-<id> in the folder of its device URI,
// renaming it into place only when complete.
constexpr std::string_view BACKEND_SCRIPT = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Test capture"'; exit 0; fi
dir="${DEVICE_URI#capture:}"
if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$dir/job-$1.part" || exit 1
mv "$dir/job-$1.part" "$dir/job-$1"
)";

bool WriteFile(const fs::path& path, std::string_view text, mode_t mode) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing here turns a failed write into a false result, which the stream's destructor
        // would swallow.
        if (!out.flush()) return false;
    }
    // Setting the mode afterwards makes it exact, since the umask does not apply to chmod.
    return ::chmod(path.c_str(), mode) == 0;
}

// A file that cannot be opened gives an empty string, so callers can append logs to an error
// message without checking that they exist.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts `arguments` found on PATH with standard output and error appended to `log`, in a
// process group of its own when `ownGroup`; -1 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& arguments, const fs::path& log, bool ownGroup = false) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 makes the child leader of a new group, so a signal sent to the test's own group,
        // such as Ctrl-C, does not reach it.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they are added: descriptor 1 must already be the log when 2
    // becomes its copy.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The result is an error number, zero for success, and not -1 with errno set.
    const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return failed == 0 ? pid : -1;
}

// True when something accepts connections on the socket at `path`.
bool Accepts(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the zeroed array holds keeps the path terminated. A longer path
    // would be cut short and name another socket, so the folder's path has to stay brief.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

// Start is skipped when Setup fails, so error_ keeps the reason Setup gave.
PrivateScheduler::PrivateScheduler(std::string passwordFor, SchedulerGroup group) : group_(group) {
    if (Setup(passwordFor)) Start();
}

PrivateScheduler::~PrivateScheduler() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::kill(pid_, SIGCONT);  // a frozen scheduler is to end too
        const auto limit = Clock::now() + STOP_LIMIT;
        int status = 0;
        // Polled because waitpid has no timeout of its own. Zero means still running; the pid,
        // once reaped, or -1 ends the loop.
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > limit) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The folder goes only after the scheduler that writes into it has ended. The error_code
    // overload is used because an exception must not leave a destructor.
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

bool PrivateScheduler::Setup(const std::string& passwordFor) {
    // The scheduler refuses configuration and programs that others could change, so the
    // folder is private to this user.
    std::string name = (fs::temp_directory_path() / "cellarithmics-cups-XXXXXX").string();
    // mkdtemp fills in the X characters in place and creates the folder with mode 0700. folder_ is
    // set only after it succeeds, so after a failure the destructor has nothing to remove.
    if (::mkdtemp(name.data()) == nullptr) {
        error_ = std::string("mkdtemp: ") + std::strerror(errno);
        return false;
    }
    folder_ = name;
    const fs::path bin = folder_ / "bin";
    std::error_code failed;
    for (const char* sub : {"bin/backend", "root", "spool", "cache", "state", "printed"}) {
        fs::create_directories(folder_ / sub, failed);
    }
    // The scheduler runs every program through its helper in daemon/.
    fs::create_directory_symlink("/usr/lib/cups/daemon", bin / "daemon", failed);
    if (failed) {
        error_ = "setting up " + folder_.string() + ": " + failed.message();
        return false;
    }
    // Mode 0700 keeps the backend private, and the scheduler then runs it as its owner.
    if (!WriteFile(bin / "backend" / std::string(BACKEND_NAME), BACKEND_SCRIPT, 0700)) {
        error_ = "cannot write the backend";
        return false;
    }
    const std::string dir = folder_.string();
    std::string policy = "<Policy default>\n";
    // An operation named here, for example Print-Job, gets a limit of its own that asks for a
    // password; `Limit All` then covers only the operations without one.
    if (!passwordFor.empty()) {
        policy += "  <Limit " + passwordFor +
                  ">\n    AuthType Basic\n    Require valid-user\n"
                  "    Order deny,allow\n  </Limit>\n";
    }
    policy += "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    const std::string conf = "Listen " + socketPath() +
                             "\n"
                             "LogLevel warn\n"
                             "Browsing No\n"
                             "BrowseLocalProtocols none\n"
                             "DefaultAuthType None\n"
                             "WebInterface No\n"
                             // lpadmin's changes are to take effect at once.
                             "DirtyCleanInterval 0\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n" +
                             policy;
    // Over its socket the scheduler would know the user without asking, from the peer's
    // credentials; a print server elsewhere cannot, so that is off and a password is wanted.
    // The printcap file stays in the folder instead of the system's run-time folder.
    const std::string files = "ServerRoot " + dir + "/root\n" + "ServerBin " + dir + "/bin\n" +
                              "RequestRoot " + dir + "/spool\n" + "CacheDir " + dir + "/cache\n" +
                              "StateDir " + dir + "/state\n" + "ErrorLog " + dir + "/error_log\n" +
                              "AccessLog " + dir + "/access_log\n" + "PageLog " + dir +
                              "/page_log\n" + "Printcap " + dir + "/printcap\n" + "PeerCred off\n";
    if (!WriteFile(folder_ / "cupsd.conf", conf, 0600) ||
        !WriteFile(folder_ / "cups-files.conf", files, 0600)) {
        error_ = "cannot write the scheduler's configuration";
        return false;
    }
    return true;
}

bool PrivateScheduler::Start() {
    // The -f option keeps cupsd in the foreground, so pid_ is the daemon itself. If it detached,
    // the later signals and waitpid calls would miss it.
    pid_ = Spawn({"cupsd", "-f", "-c", (folder_ / "cupsd.conf").string(), "-s",
                  (folder_ / "cups-files.conf").string()},
                 folder_ / "cupsd.out", group_ == SchedulerGroup::OWN);
    if (pid_ <= 0) {
        error_ = "cannot start cupsd (is cups-daemon installed?)";
        pid_ = -1;
        return false;
    }
    const auto limit = Clock::now() + START_LIMIT;
    // A started process is not yet a listening one, so a connection is tried every 5 ms until one
    // succeeds.
    while (!Accepts(socketPath())) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // waitpid has already reaped the child, and its number may be reused, so it is
            // forgotten before the destructor could signal it.
            pid_ = -1;
            error_ = "cupsd ended at start:\n" + ReadFile(folder_ / "cupsd.out") + Log();
            return false;
        }
        if (Clock::now() > limit) {
            // pid_ is kept here, because the process still runs and the destructor has to end it.
            error_ = "cupsd did not listen on " + socketPath() + " in time:\n" + Log();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Runs one tool to its end and succeeds only on exit code 0. The log is opened for appending, so
// the error text also holds the output of earlier commands.
bool PrivateScheduler::Admin(const std::vector<std::string>& arguments) {
    const pid_t pid = Spawn(arguments, folder_ / "admin.out");
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        error_ = arguments[0] + " failed:\n" + ReadFile(folder_ / "admin.out") + Log();
        return false;
    }
    return true;
}

bool PrivateScheduler::AddPrinter(const std::string& name) {
    // Gives, for example, capture:/tmp/cellarithmics-cups-Ab12Cd/printed, from which the script
    // recovers the folder it writes to.
    const std::string uri = std::string(BACKEND_NAME) + ":" + (folder_ / "printed").string();
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, while before
    // -p it would ask for encryption.
    return Admin({"lpadmin", "-h", socketPath(), "-p", name, "-v", uri, "-E"});
}

bool PrivateScheduler::SetDefault(const std::string& name) {
    return Admin({"lpadmin", "-h", socketPath(), "-d", name});
}

// The queue turns new jobs away, whereas Pause leaves it accepting them and holds back only the
// printing.
bool PrivateScheduler::Reject(const std::string& name) {
    return Admin({"cupsreject", "-h", socketPath(), name});
}

bool PrivateScheduler::Pause(const std::string& name) {
    return Admin({"cupsdisable", "-h", socketPath(), name});
}

std::vector<ListedJob> PrivateScheduler::Jobs() const {
    std::vector<ListedJob> listed;
    http_t* http = httpConnect2(socketPath().c_str(), 0, nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    // An empty list can therefore also mean that no connection was made.
    if (http == nullptr) return listed;
    cups_job_t* jobs = nullptr;
    // The null name asks for the jobs of every printer, 0 for those of all users, and the last
    // argument includes finished jobs.
    const int count = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
        // The strings are copied before cupsFreeJobs releases them, and a null one is replaced
        // because std::string cannot be built from null.
        listed.push_back({jobs[i].id, jobs[i].dest ? jobs[i].dest : "",
                          jobs[i].title ? jobs[i].title : "", jobs[i].state});
    }
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return listed;
}

std::optional<std::string> PrivateScheduler::PrintedBytes(int id,
                                                          std::chrono::milliseconds limit) const {
    const fs::path file = folder_ / "printed" / ("job-" + std::to_string(id));
    const auto end = Clock::now() + limit;
    // The backend's rename makes the name appear only with the whole document behind it, so a
    // single read is enough. No value means the time ran out, while an empty string means a job
    // without bytes.
    while (!fs::exists(file)) {
        if (Clock::now() > end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadFile(file);
}

// The order is unspecified, and the .part file of a job still being copied is listed as well.
std::vector<std::string> PrivateScheduler::PrintedFiles() const {
    std::vector<std::string> names;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(folder_ / "printed", failed)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::vector<std::string> PrivateScheduler::Answers() const {
    // A line reads: host - user [date] "POST /resource HTTP/1.1" status bytes operation result
    std::vector<std::string> answers;
    std::istringstream lines(ReadFile(folder_ / "access_log"));
    std::string line;
    while (std::getline(lines, line)) {
        // The quote followed by a space closes the request. What follows, say `200 186 Print-Job
        // successful-ok`, becomes `200 Print-Job`; lines with fewer than three fields there are
        // passed over.
        const auto requestEnd = line.find("\" ");
        if (requestEnd == std::string::npos) continue;
        std::istringstream fields(line.substr(requestEnd + 2));
        std::string status;
        std::string bytes;
        std::string operation;
        if (fields >> status >> bytes >> operation) answers.push_back(status + " " + operation);
    }
    return answers;
}

std::string PrivateScheduler::Log() const { return ReadFile(folder_ / "error_log"); }

// Works only for a scheduler started in its own group. WUNTRACED makes waitpid report a stopped
// child, so on true the scheduler has really halted and not merely been sent the signal.
bool PrivateScheduler::Freeze() {
    int status = 0;
    return group_ == SchedulerGroup::OWN && pid_ > 0 && ::kill(pid_, SIGSTOP) == 0 &&
           ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
}

// Waits in the same way for the kernel's report that the scheduler runs again.
bool PrivateScheduler::Thaw() {
    int status = 0;
    return pid_ > 0 && ::kill(pid_, SIGCONT) == 0 && ::waitpid(pid_, &status, WCONTINUED) == pid_ &&
           WIFCONTINUED(status);
}

// SIGKILL cannot be handled, so the scheduler gets no chance to save anything, as in a crash. The
// folder stays, and Restart finds the same spool and configuration.
bool PrivateScheduler::Kill() {
    int status = 0;
    if (pid_ <= 0 || ::kill(pid_, SIGKILL) != 0 || ::waitpid(pid_, &status, 0) != pid_) {
        return false;
    }
    pid_ = -1;
    return true;
}

bool PrivateScheduler::Restart() {
    // A second scheduler would compete with the first for the same socket and spool.
    if (pid_ > 0) return false;
    error_.clear();
    return Start();
}

bool PrivateScheduler::JobSaved(int id, std::chrono::milliseconds limit) const {
    // The scheduler names a job's control file c and the id in five digits.
    std::string name = std::to_string(id);
    // Id 42 gets three zeros and becomes c00042, while 123456 stays as it is. Comparing first
    // keeps the unsigned subtraction from wrapping.
    name.insert(0, name.size() < 5 ? 5 - name.size() : 0, '0');
    const fs::path file = folder_ / "spool" / ("c" + name);
    const auto end = Clock::now() + limit;
    while (!fs::exists(file)) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Points libcups in this process, and in children started later, at `server`. LPDEST and PRINTER
// are cleared because they would take precedence over the scheduler's own default printer.
void UseScheduler(const std::string& server) {
    ::setenv("CUPS_SERVER", server.c_str(), 1);
    ::unsetenv("LPDEST");
    ::unsetenv("PRINTER");
    // libcups keeps the server it found first; this makes it read CUPS_SERVER again.
    cupsSetServer(nullptr);
}

// Has to follow UseScheduler, which would clear the variable again.
void SetUserDefault(const std::string& printer) { ::setenv("LPDEST", printer.c_str(), 1); }

// Test helper programs over fork and exec.
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace testing_support {
namespace {

// Forks and execs helper programs, either waiting for the end or leaving one running with its
// standard output on a pipe. In both cases the child ends in become, which can report trouble to
// the parent only as exit code 126 or 127. A background program is held as a pid and the pipe's
// read end: readLine moves bytes from the pipe into buffered_ and cuts lines off its front, and
// stop signals and reaps the child.
std::vector<char*> argvOf(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// In the child: become the user, then run the program; never returns.
[[noreturn]] void become(const std::vector<std::string>& argv, std::optional<uid_t> runAs) {
    if (runAs) {
        const passwd* pw = getpwuid(*runAs);
        // The group goes first: after setuid gives up root, setgid would be refused. _exit skips
        // the exit handlers and stdio buffers copied from the parent.
        if (!pw || setgid(pw->pw_gid) != 0 || setuid(*runAs) != 0) _exit(126);
    }
    auto args = argvOf(argv);
    // No PATH search happens, so argv[0] must be a path; execv returns only on failure.
    execv(args[0], args.data());
    _exit(127);
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int runProgram(const std::vector<std::string>& argv, const std::filesystem::path& logFile,
               std::optional<uid_t> runAs) {
    const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) return -1;
    if (runAs && fchown(log, *runAs, static_cast<gid_t>(-1)) != 0) {
        close(log);
        return -1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(log);
        return -1;
    }
    if (pid == 0) {
        // The duplicates lack close-on-exec, so they outlive execv while log itself closes.
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, STDIN_FILENO);
        become(argv, runAs);
    }
    close(log);
    return waitFor(pid);
}

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& argv,
                                     const std::filesystem::path& errorFile) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        if (err >= 0) dup2(err, STDERR_FILENO);
        become(argv, std::nullopt);
    }
    // While the parent held a write end, readLine would never see end of file.
    close(pipeFds[1]);
    if (err >= 0) close(err);
    if (pid < 0) {
        close(pipeFds[0]);
        return;
    }
    pid_ = pid;
    out_ = pipeFds[0];
}

BackgroundProgram::~BackgroundProgram() {
    stop();
    if (out_ >= 0) close(out_);
}

std::optional<std::string> BackgroundProgram::readLine(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (true) {
        // Buffered lines come first, even with no time left: after a read of "a\nb\nc", two calls
        // give "a" and "b", and "c" waits for its newline.
        if (const auto nl = buffered_.find('\n'); nl != std::string::npos) {
            std::string line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (out_ < 0 || left.count() <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[512];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
}

int BackgroundProgram::stop() {
    if (pid_ <= 0) return -1;
    const pid_t pid = pid_;
    // Cleared before signalling, so a second stop, such as the destructor's, returns -1 and cannot
    // hit a reused pid.
    pid_ = -1;
    kill(pid, SIGTERM);
    // 100 tries 50 ms apart give the program about 5 seconds.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitFor(pid);
    return -1;
}

}  // namespace testing_support

// kitchora_sweep: plays every level that plays with several seeds under base stations and full upgrades,
// each run in a process of its own (the game's state is global), and writes the CSV, the summary page and
// its plot. With --check it fails when the curve does not hold.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "autoplay/sweep.h"

namespace {

using autoplay::Run;
using Clock = std::chrono::steady_clock;

// Plans the runs, plays them in parallel child processes and writes out what they show. main
// builds one job per level, set-up and seed; runAll forks a child for each through spawn, collects
// its CSV row from a pipe and lets finish turn that row, or its absence, into a Run. The runs come
// back in the order they finish, so main sorts them before it writes the CSV, judges them and
// makes the page and plot. The exit code is 2 for bad options, 1 for output that could not be
// written or a failed check, and 0 otherwise.
struct Options {
    int seeds = 6;
    int laterSeeds = 0;  // seeds of the later kitchen's levels; 0: as many as the others
    int jobs = 8;
    // The defaults span the whole main map; readOptions narrows them when a range is given.
    int first = 1, last = 1 << 30;
    // The modes played besides the main map: all of them, unless a main-map range alone was asked for.
    std::vector<game::Mode> modes;
    double timeout = 120;  // wall seconds one run may take
    std::filesystem::path csv = "levels.csv";
    std::filesystem::path page;  // folder of levels.md and levels.png; the CSV's folder when empty
    // The known findings: the `sight` lines name the levels the player cannot win by sight.
    std::filesystem::path known = "tests/screen/known.txt";
    bool check = false;

    // The range applies to main-map levels alone; a level of another mode is decided by the list
    // of modes, whatever its number.
    [[nodiscard]] bool wanted(const autoplay::LevelRef& l) const {
        if (l.mode == game::Mode::Main) return l.level >= first && l.level <= last;
        return std::find(modes.begin(), modes.end(), l.mode) != modes.end();
    }
};

std::string usage() {
    return "usage: kitchora_sweep [--seeds N] [--later-seeds N] [--jobs N] [--levels FIRST-LAST]\n"
           "                      [--modes all|none|MODE,...] [--timeout SECONDS] [--csv FILE] [--page "
           "FOLDER] "
           "[--known FILE] [--check]\n"
           "  --later-seeds: seeds of the later kitchen's levels (restaurants 7 to 40, events, endless)\n"
           "  --levels picks main-map levels (then no mode unless --modes names some); the modes are\n"
           "  " +
           autoplay::modeWords(" and ") +
           "\n"
           "  --known: the known findings; its `sight` lines name the levels not won by sight (default\n"
           "  tests/screen/known.txt)\n";
}

// Returns false for an unknown option, a missing value, a number that cannot be read or a value
// out of range, and main then prints the usage. Defaults that depend on other options are settled
// after the loop, so the order of the options does not matter.
bool readOptions(int argc, char** argv, Options& o) {
    bool rangeAsked = false, modesAsked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but stands last matches no branch and ends in the final
        // else, so argv is not read past its end.
        const bool hasValue = i + 1 < argc;
        try {
            if (a == "--check") {
                o.check = true;
            } else if (a == "--seeds" && hasValue) {
                o.seeds = std::stoi(argv[++i]);
            } else if (a == "--later-seeds" && hasValue) {
                o.laterSeeds = std::stoi(argv[++i]);
            } else if (a == "--jobs" && hasValue) {
                o.jobs = std::stoi(argv[++i]);
            } else if (a == "--timeout" && hasValue) {
                o.timeout = std::stod(argv[++i]);
            } else if (a == "--csv" && hasValue) {
                o.csv = argv[++i];
            } else if (a == "--known" && hasValue) {
                o.known = argv[++i];
            } else if (a == "--page" && hasValue) {
                o.page = argv[++i];
            } else if (a == "--levels" && hasValue) {
                const std::string range = argv[++i];
                const auto dash = range.find('-');
                // Without a dash, find gives npos and substr takes the whole text, so "12" means
                // 12 to 12, while "5-20" gives 5 and 20.
                o.first = std::stoi(range.substr(0, dash));
                o.last = dash == std::string::npos ? o.first : std::stoi(range.substr(dash + 1));
                rangeAsked = true;
            } else if (a == "--modes" && hasValue) {
                const std::string list = argv[++i];
                // Noted even for "none", which leaves the list empty; otherwise the default after
                // the loop would fill it again.
                modesAsked = true;
                o.modes.clear();
                if (list == "all") {
                    o.modes.assign(std::begin(autoplay::kModes), std::end(autoplay::kModes));
                } else if (list != "none") {
                    std::stringstream words(list);
                    for (std::string word; std::getline(words, word, ',');) {
                        const auto mode = autoplay::modeOfWord(word);
                        // The main map is chosen by --levels, so naming it as a mode is an error.
                        if (!mode || *mode == game::Mode::Main) return false;
                        o.modes.push_back(*mode);
                    }
                }
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    if (o.laterSeeds == 0) o.laterSeeds = o.seeds;
    if (!modesAsked && !rangeAsked) o.modes.assign(std::begin(autoplay::kModes), std::end(autoplay::kModes));
    return o.seeds >= 1 && o.laterSeeds >= 1 && o.jobs >= 1 && o.timeout > 0 && o.first <= o.last;
}

// What the parent knows about one running child. `fd` is the read end of its pipe, which finish
// closes; copies of a Child share that descriptor, so only the one kept in runAll's map may be
// finished. `text` gathers the row piece by piece.
struct Child {
    pid_t pid = -1;
    int fd = -1;
    Run job;
    std::string text;
    Clock::time_point started;
    bool killed = false;
};

// Forks one run; the child plays it and writes its CSV row to the pipe.
bool spawn(const Run& job, Child& child) {
    // pipe puts the read end in fds[0] and the write end in fds[1]. The parent keeps the first,
    // the child the second.
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // playRun happens entirely in the child, so a crash or endless loop in the game cannot
        // take the sweep down with it. The child leaves through _exit, which skips the exit
        // handlers and stream buffers it inherited from the parent.
        const std::string line = autoplay::csvLine(autoplay::playRun(job.ref, job.stations, job.seed)) + "\n";
        std::size_t done = 0;
        // write may take only part of the row or be interrupted by a signal, so it repeats from
        // `done` until everything is out. Another error ends the child with code 3, which finish
        // reports as a crash.
        while (done < line.size()) {
            const ssize_t n = ::write(fds[1], line.data() + done, line.size() - done);
            if (n <= 0 && errno != EINTR) ::_exit(3);
            if (n > 0) done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its write end by now, so children forked later do not inherit it, and
    // reading reaches the end of the pipe once this child is gone.
    child = {pid, fds[0], job, {}, Clock::now(), false};
    return true;
}

// The run a finished child reports; crashed or hung when it reported none.
Run finish(Child& child, int status) {
    // Called after the child has been reaped. What it wrote since the last poll may still be in
    // the pipe, so the rest is read up to the end before the row is parsed.
    if (child.fd >= 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(child.fd, buffer, sizeof buffer)) > 0)
            child.text.append(buffer, static_cast<std::size_t>(n));
        ::close(child.fd);
        child.fd = -1;
    }
    const auto line = child.text.substr(0, child.text.find('\n'));
    // A row counts only when the child exited with 0 and the row parses. A child that finished
    // just before its kill arrived still passes this test, and its result is kept.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        if (auto run = autoplay::parseCsvLine(line)) return *run;
    // Starts from the job so that the failed run keeps its level, set-up and seed and takes its
    // place in the CSV and the verdict.
    Run failed = child.job;
    failed.status = child.killed ? Run::Status::Hung : Run::Status::Crashed;
    // The signal number goes into the last CSV column, while `errors` stays 0. A child killed for
    // its timeout gets no such text, as its status already says hung.
    if (WIFSIGNALED(status) && !child.killed)
        failed.firstError = "signal " + std::to_string(WTERMSIG(status));
    return failed;
}

// Each pass fills the free places, reads from the pipes, kills children over their time and reaps
// those that ended. It returns one Run per job, in finishing order.
std::vector<Run> runAll(const std::vector<Run>& jobs, const Options& o) {
    std::vector<Run> done;
    std::map<pid_t, Child> children;
    std::size_t next = 0;
    while (next < jobs.size() || !children.empty()) {
        while (static_cast<int>(children.size()) < o.jobs && next < jobs.size()) {
            Child c;
            if (!spawn(jobs[next], c)) {
                // A job that could not be started is recorded as crashed and not tried again, so
                // the loop moves on and the level still shows up as failed.
                Run failed = jobs[next];
                failed.status = Run::Status::Crashed;
                failed.firstError = "could not start the run";
                done.push_back(failed);
            } else {
                children[c.pid] = c;
            }
            ++next;
        }
        // Drain the pipes so no child blocks on a full one, then reap whoever finished.
        std::vector<pollfd> fds;
        // The poll on these descriptors waits at most 20 ms, so timeouts and ended children are
        // noticed even while no child writes, and the loop does not spin when all are busy.
        for (auto& [pid, c] : children)
            if (c.fd >= 0) fds.push_back({c.fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), 20);
        for (auto& [pid, c] : children) {
            for (const pollfd& p : fds)
                if (p.fd == c.fd && (p.revents & POLLIN)) {
                    char buffer[4096];
                    // One read after POLLIN does not block. Whatever is left comes with the next
                    // pass or in finish.
                    const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
                    if (n > 0) c.text.append(buffer, static_cast<std::size_t>(n));
                }
            const double ran = std::chrono::duration<double>(Clock::now() - c.started).count();
            // The flag keeps the signal from being sent twice and later lets finish tell a hung
            // run from a crashed one. The child stays in the map until it is reaped below.
            if (!c.killed && ran > o.timeout) {
                ::kill(pid, SIGKILL);
                c.killed = true;
            }
        }
        int status = 0;
        pid_t pid;
        // With WNOHANG, waitpid returns 0 while the remaining children still run and -1 when there
        // are none, so the loop takes those that have ended and never waits.
        while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0) {
            const auto it = children.find(pid);
            if (it == children.end()) continue;
            done.push_back(finish(it->second, status));
            children.erase(it);
        }
    }
    return done;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!readOptions(argc, argv, o)) {
        std::cerr << usage();
        return 2;
    }
    std::vector<Run> jobs;
    for (const autoplay::LevelRef& level : autoplay::playableLevels()) {
        if (!o.wanted(level)) continue;
        for (const auto stations : {autoplay::Stations::Base, autoplay::Stations::Full})
            for (int seed = 1; seed <= (autoplay::laterKitchen(level) ? o.laterSeeds : o.seeds); ++seed) {
                Run job;
                job.ref = level;
                job.stations = stations;
                job.seed = seed;
                jobs.push_back(job);
            }
    }
    const auto started = Clock::now();
    std::vector<Run> runs = runAll(jobs, o);
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    // The finishing order changes from one sweep to the next. Sorting by level, set-up and seed
    // gives the CSV rows and the failures a stable order, and it must happen before judge takes
    // pointers into the vector.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return std::tie(a.ref, a.stations, a.seed) < std::tie(b.ref, b.stations, b.seed);
    });

    namespace fs = std::filesystem;
    // With an error code create_directories does not throw; a folder that could not be made shows
    // up when the files in it fail to open.
    std::error_code ec;
    if (o.csv.has_parent_path()) fs::create_directories(o.csv.parent_path(), ec);
    std::ofstream csv(o.csv, std::ios::trunc);
    csv << autoplay::csvHeader() << "\n";
    for (const Run& r : runs) csv << autoplay::csvLine(r) << "\n";
    // Closing flushes the rest, so a write that fails only then still marks the stream before
    // `written` tests it.
    csv.close();
    const fs::path folder =
        o.page.empty() ? (o.csv.has_parent_path() ? o.csv.parent_path() : fs::path(".")) : o.page;
    fs::create_directories(folder, ec);
    std::set<std::string> known;
    // A list that cannot be opened leaves `known` empty, so no failure by sight is excused.
    if (std::ifstream list(o.known); list) known = autoplay::readSightLines(list);
    const autoplay::Verdict verdict = autoplay::judge(runs, known);
    std::ofstream page(folder / "levels.md", std::ios::trunc);
    page << autoplay::summaryPage(runs, verdict, "levels.png", o.seeds, o.laterSeeds, wall);
    page.close();
    // The plot is drawn and written only if the CSV and the page went through.
    const bool written =
        csv && page && autoplay::writePng(autoplay::starsPlot(runs), (folder / "levels.png").string());

    std::cout << runs.size() << " runs of " << verdict.levels << " levels in " << wall << " s wall\n"
              << "base stations: won " << verdict.baseWon << ", three stars " << verdict.baseThreeStars
              << " (past restaurant 1: " << verdict.baseThreeStarsPastFirst << " of "
              << verdict.levelsPastFirst << ")\nfull upgrades: three stars " << verdict.fullThreeStars << "\n"
              << "rows in " << o.csv.string() << ", page in " << (folder / "levels.md").string() << "\n";
    if (!verdict.known.empty())
        std::cout << verdict.known.size() << " known lines of " << o.known.string() << " still occur\n";
    for (const std::string& f : verdict.failures) std::cout << "FAIL " << f << "\n";
    // What a failure by sight would be listed as, once it is the kitchen's fault.
    for (const std::string& line : verdict.unlisted) std::cout << "unlisted: " << line << "\n";
    if (!written) {
        std::cerr << "could not write the CSV, the page or the plot\n";
        return 1;
    }
    // Without --check a curve that does not hold is only printed, and the exit code stays 0.
    return o.check && !verdict.passed() ? 1 : 0;
}

// kitchora_screencheck: walks the game's screens headless and judges what a person would see on each;
// compares the findings with tests/screen/known.txt. One process per language (and per group of
// kitchens for the dish check), run side by side.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dishes.h"
#include "engine/log.h"
#include "findings.h"
#include "frontend/paths.h"
#include "game/state/language.h"
#include "look.h"
#include "walk.h"

namespace {

// Short names of the game's languages, in the order of game::kLanguages.
constexpr const char* kShortNames[] = {"en", "ar", "nl", "fr", "de", "id", "it", "ja",      "ko",
                                       "pl", "pt", "ru", "es", "th", "tr", "vi", "zh-Hans", "zh-Hant"};
// This guards the count, not the order: runWalk uses one index for both lists, so a language added
// to game::kLanguages needs its short name at the same position here.
static_assert(std::size(kShortNames) == game::kLanguages.size());

// The first word of a finding's line names its check. The comparison at the end of main takes this
// set as the checks that ran, so a known line of one of them that was not found counts as gone.
const std::set<std::string> kChecks = {"overlap", "text", "word", "dish", "modal", "walk"};

struct Job {
    std::vector<std::string> args;  // the child's arguments after the program
};

void printUsage() {
    std::cout << "usage: kitchora_screencheck [--jobs N] [--known FILE] [--report FILE] [--shots DIR]\n"
                 "                            [--plan FILE] [--only en,ar,...] [--no-dishes]\n";
}

// This is the format main reads back from a child: the line, a tab, the detail. The split is at
// the first tab, so the line part must hold neither a tab nor a line break, and an empty line part
// marks a note.
void emit(const std::vector<screencheck::Finding>& findings) {
    for (const auto& f : findings) std::cout << f.line << "\t" << f.detail << "\n";
}

// One child's work for one language. Findings go to standard output and the return value becomes
// the exit code, so the 2 for an unknown language or an unreadable plan shows up in runJobs as a
// failed run.
int runWalk(const std::string& planFile, const std::string& shortName, const std::string& shots) {
    std::size_t index = 0;
    while (index < std::size(kShortNames) && shortName != kShortNames[index]) ++index;
    if (index == std::size(kShortNames)) {
        std::cerr << "no language " << shortName << "\n";
        return 2;
    }
    std::ifstream plan(planFile);
    if (!plan) {
        std::cerr << "cannot read the plan " << planFile << "\n";
        return 2;
    }
    screencheck::Eye eye(frontend::dataDir());
    screencheck::WalkOptions options;
    options.language = std::string(game::kLanguages[index]);
    options.shotsDir = shots;
    if (!shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(shots, ec);
    }
    options.shootEveryLook = !shots.empty();
    screencheck::Eye::Checks checks;
    // The checks that do not depend on the language run once, in English.
    const bool english = index == 0;
    // The text check keeps its default of true, so "de" (index 4) judges texts alone while "en"
    // (index 0) runs all four.
    checks.overlap = checks.word = checks.modal = english;
    std::vector<screencheck::Finding> found;
    screencheck::walk(
        plan, options,
        [&](engine::World& world, const std::string& state) {
            eye.look(world, state, shortName, checks, found);
        },
        found);
    // A step that fails has no language in its line, so the English walk reports it for all and
    // the other walks drop theirs.
    if (!english)
        std::erase_if(found,
                      [](const screencheck::Finding& f) { return screencheck::checkOf(f.line) == "walk"; });
    emit(found);
    return 0;
}

// Runs the jobs `jobs` at a time, each child's findings into a file of its own; their lines in order.
bool runJobs(const std::vector<Job>& jobs, int parallel, std::vector<std::string>& lines) {
    // The link gives the running program's own path, so the children start the same binary
    // whatever the working directory or argv[0].
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    // mkdtemp writes the final name over the X's in place, so this must be a writable array, and
    // `dir` points into it for the rest of the function.
    char tmpl[] = "/tmp/kitchora-screencheck-XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    if (!dir) return false;
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    bool ok = true;
    // Files are named by job index rather than by process, which lets the reading loop below
    // restore the job order whatever order the children end in.
    const auto outFile = [&](std::size_t i) {
        return std::filesystem::path(dir) / (std::to_string(i) + ".out");
    };
    // Fills the free places, then waits for one child to end before filling again. With three jobs
    // and `parallel` 2, jobs 0 and 1 start, and job 2 starts when either ends.
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            const std::string out = outFile(next).string();
            std::vector<std::string> args = jobs[next].args;
            args.insert(args.begin(), self.string());
            const pid_t pid = ::fork();
            if (pid == 0) {
                const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                // The child leaves through _exit, so output the parent had buffered is not flushed
                // a second time and no destructor of the parent's objects runs here.
                if (fd < 0) ::_exit(127);
                ::dup2(fd, 1);
                // execv wants mutable char pointers ending in a null one. They point into `args`,
                // which must stay unchanged until the call.
                std::vector<char*> argv;
                for (auto& a : args) argv.push_back(a.data());
                argv.push_back(nullptr);
                ::execv(argv[0], argv.data());
                ::_exit(127);
            }
            if (pid < 0) return false;
            running[pid] = next++;
        }
        int status = 0;
        const pid_t done = ::wait(&status);
        if (done < 0) break;
        const std::size_t job = running[done];
        running.erase(done);
        // The number printed is the raw wait status, not the exit code: on Linux a child that
        // returns 2 shows as 512. The remaining jobs still run, and what the failed child wrote is
        // still read.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::string what;
            for (const auto& a : jobs[job].args) what += " " + a;
            std::cerr << "screencheck: the run" << what << " failed (status " << status << ")\n";
            ok = false;
        }
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        std::ifstream in(outFile(i));
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) lines.push_back(l);
        std::filesystem::remove(outFile(i));
    }
    // This removes an empty directory, hence the removal of each output file in the loop before
    // it.
    std::filesystem::remove(dir);
    return ok;
}

}  // namespace

// The same program is parent and child. With --walk or --dishes it does one job and returns from
// inside the option loop; otherwise it builds the jobs, runs them, merges their findings and
// compares them with the known list.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string planFile = KITCHORA_SCREENCHECK_PLAN, knownFile = KITCHORA_SCREENCHECK_KNOWN;
    std::string reportFile, shots;
    std::set<std::string> only;
    int parallel = 1;
    bool dishes = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool more = i + 1 < args.size();
        if (a == "--walk" && i + 1 < args.size()) {
            engine::log::setSink([](engine::log::Level, std::string_view) {});
            // Returns at once, so options after --walk are not parsed: the next argument is the
            // language, and the one after it, if present, the folder for pictures.
            return runWalk(planFile, args[i + 1], i + 2 < args.size() ? args[i + 2] : "");
        } else if (a == "--dishes" && i + 2 < args.size()) {
            engine::log::setSink([](engine::log::Level, std::string_view) {});
            std::vector<screencheck::Finding> found;
            screencheck::checkDishes(std::atoi(args[i + 1].c_str()), std::atoi(args[i + 2].c_str()), found);
            emit(found);
            return 0;
        } else if (a == "--plan" && more) {
            planFile = args[++i];
        } else if (a == "--known" && more) {
            knownFile = args[++i];
        } else if (a == "--report" && more) {
            reportFile = args[++i];
        } else if (a == "--shots" && more) {
            shots = std::filesystem::absolute(args[++i]).string();
        } else if (a == "--only" && more) {
            std::istringstream list(args[++i]);
            for (std::string lang; std::getline(list, lang, ',');) only.insert(lang);
        } else if (a == "--jobs" && more) {
            // atoi gives 0 for a word, which becomes 1 here. runJobs needs at least 1, or it would
            // start no child.
            parallel = std::clamp(std::atoi(args[++i].c_str()), 1, 64);
        } else if (a == "--no-dishes") {
            dishes = false;
        } else {
            // An option that lacks its value also ends here, because `more` is false for the last
            // argument.
            printUsage();
            return a == "--help" ? 0 : 2;
        }
    }

    std::vector<Job> jobs;
    // The longest runs first: the English walk (it plays levels to their end), then the dish check.
    const auto walkJob = [&](const char* lang) {
        // Each language gets its own subfolder, such as DIR/de, so pictures of the same state do
        // not overwrite each other. An empty last argument means no pictures.
        jobs.push_back({{"--plan", planFile, "--walk", lang,
                         shots.empty() ? "" : (std::filesystem::path(shots) / lang).string()}});
    };
    if (only.empty() || only.count(kShortNames[0])) walkJob(kShortNames[0]);
    if (dishes)
        for (const auto& [from, to] : screencheck::dishGroups())
            jobs.push_back({{"--dishes", std::to_string(from), std::to_string(to)}});
    for (std::size_t i = 1; i < std::size(kShortNames); ++i)
        if (only.empty() || only.count(kShortNames[i])) walkJob(kShortNames[i]);
    // --plan must come before --walk in a child's arguments.
    std::vector<std::string> lines;
    const bool ran = runJobs(jobs, parallel, lines);

    std::set<std::string> found;
    std::map<std::string, std::vector<std::string>> details;
    std::vector<std::string> notes;  // what a check could not judge, for the report only
    for (const std::string& l : lines) {
        const auto tab = l.find('\t');
        const std::string line = l.substr(0, tab);
        if (line.empty()) {
            // runJobs drops empty lines, so an empty line part means the text began with a tab and
            // the note follows it.
            notes.push_back(l.substr(tab + 1));
            continue;
        }
        // A line reported several times counts once as a finding, while its details are collected
        // under it.
        found.insert(line);
        if (tab != std::string::npos) details[line].push_back(l.substr(tab + 1));
    }
    if (!reportFile.empty()) {
        std::error_code ec;
        // A bare file name has no parent path; made absolute first, it yields the current
        // directory.
        std::filesystem::create_directories(std::filesystem::absolute(reportFile).parent_path(), ec);
        std::ofstream report(reportFile);
        for (const auto& line : found) {
            report << line << "\n";
            const auto& d = details[line];
            // A few figures a line: a modal popup's leak repeats at every point of the grid.
            for (std::size_t i = 0; i < d.size() && i < 4; ++i) report << "    " << d[i] << "\n";
            // With ten details, four are printed and this says "and 6 more".
            if (d.size() > 4) report << "    and " << d.size() - 4 << " more\n";
        }
        if (!notes.empty()) report << "\nNot judged:\n";
        for (const auto& n : notes) report << "    " << n << "\n";
    }
    std::map<std::string, int> perCheck;
    for (const auto& line : found) ++perCheck[screencheck::checkOf(line)];
    std::cout << "screencheck: " << found.size() << " findings";
    for (const auto& [check, n] : perCheck) std::cout << ", " << check << " " << n;
    std::cout << "\n";

    // A partial run is not compared: the lines of what it left out would all read as gone.
    if (!only.empty() || !dishes) {
        for (const auto& line : found) std::cout << line << "\n";
        return ran ? 0 : 1;
    }
    std::ifstream in(knownFile);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) std::cout << "screencheck: no known list at " << knownFile << "; every finding is new\n";
    const auto cmp = screencheck::compare(found, screencheck::readKnown(text.str()), kChecks);
    for (const auto& l : cmp.added) std::cout << "new: " << l << "\n";
    for (const auto& l : cmp.gone) std::cout << "gone (remove it from the known list): " << l << "\n";
    if (!cmp.passed())
        std::cout << "screencheck: " << cmp.added.size() << " new, " << cmp.gone.size() << " gone; "
                  << "the report lists each with its figures\n";
    // A failed child fails the whole run even when the comparison passes, since its findings may
    // be incomplete.
    return ran && cmp.passed() ? 0 : 1;
}

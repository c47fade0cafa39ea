// initdb and pg_ctl in a temporary folder; the socket lives in the same folder, TCP stays off.
#include "support/postgres_cluster.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "support/child_process.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// Sets up a private database server step by step: find binaries, pick an owner, make the folder,
// run initdb, start the server. A failed step stores its reason and returns with started_ still
// false, which makes createDatabase answer with an empty string. The commands run through
// runProgram as owner_ and share one setup.log. The destructor stops a started server first, then
// removes the folder, also after a setup that failed halfway.
constexpr const char* kUser = "kitchora";
// With TCP off, the port only forms part of the socket's file name, so clusters in different
// folders can share it.
constexpr const char* kPort = "5432";

// The newest installed server's binaries.
fs::path serverBinaries() {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb", ec) && fs::exists(bin / "pg_ctl", ec)) found.push_back(bin);
    }
    if (found.empty()) return {};
    // Versions compare as numbers: as text "9" would sort after "16", while here 16 ends up last
    // and is picked.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.parent_path().filename().string()) <
               std::stoi(b.parent_path().filename().string());
    });
    return found.back();
}

}  // namespace

PostgresCluster::PostgresCluster() {
    bin_ = serverBinaries();
    if (bin_.empty()) {
        reason_ = "no PostgreSQL server binaries under /usr/lib/postgresql (scripts/deps.sh installs them)";
        return;
    }
    // The server refuses to run as root.
    if (geteuid() == 0) {
        const passwd* pw = getpwnam("postgres");
        if (!pw) {
            reason_ = "running as root and there is no \"postgres\" user to run the server";
            return;
        }
        owner_ = pw->pw_uid;
    }
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "kitchora-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        reason_ = "cannot make a temporary folder";
        return;
    }
    folder_ = pattern;
    // mkdtemp gives access to the creator alone, so a server running as another user needs to own
    // the folder.
    if (owner_ && chown(folder_.c_str(), *owner_, static_cast<gid_t>(-1)) != 0) {
        reason_ = "cannot hand the temporary folder to the postgres user";
        return;
    }
    const fs::path data = folder_ / "data", log = folder_ / "setup.log";
    if (runProgram({(bin_ / "initdb").string(), "-D", data.string(), "-U", kUser, "-A", "trust", "-E", "UTF8",
                    "--no-locale", "--no-sync"},
                   log, owner_) != 0) {
        reason_ = "initdb failed; see " + log.string();
        return;
    }
    // pg_ctl takes the server's options as one string after -o. Giving up durability is fine for
    // data that is thrown away.
    const std::string serverOptions = "-k " + folder_.string() + " -c listen_addresses= -p " + kPort +
                                      " -c fsync=off -c synchronous_commit=off";
    // -w returns once the server is up, so createDatabase can connect straight after construction.
    if (runProgram({(bin_ / "pg_ctl").string(), "-D", data.string(), "-l", (folder_ / "server.log").string(),
                    "-w", "-o", serverOptions, "start"},
                   log, owner_) != 0) {
        reason_ = "pg_ctl start failed; see " + log.string();
        return;
    }
    started_ = true;
}

PostgresCluster::~PostgresCluster() {
    if (started_)
        runProgram(
            {(bin_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"},
            folder_ / "setup.log", owner_);
    if (!folder_.empty()) {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
}

std::string PostgresCluster::createDatabase() {
    if (!started_) return {};
    // A failed attempt still uses up its number, so names never repeat within a cluster.
    const std::string name = "kitchora_" + std::to_string(++databases_);
    if (runProgram({(bin_ / "createdb").string(), "-h", folder_.string(), "-p", kPort, "-U", kUser, name},
                   folder_ / "setup.log", owner_) != 0)
        return {};
    // libpq reads a host that begins with a slash as the socket's folder.
    return "postgresql:///" + name + "?host=" + folder_.string() + "&port=" + kPort + "&user=" + kUser;
}

}  // namespace testing_support

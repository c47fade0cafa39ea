// A throwaway PostgreSQL cluster in a temporary folder, reached on a Unix socket only, for tests and
// benchmarks. Without the server binaries (or, as root, without a "postgres" user to run them) it does
// not start and says why.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

class PostgresCluster {
  public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    [[nodiscard]] bool started() const noexcept { return started_; }
    // Why it did not start.
    [[nodiscard]] const std::string& reason() const noexcept { return reason_; }
    // A fresh database; its libpq connection URI, empty when it could not be made.
    [[nodiscard]] std::string createDatabase();

  private:
    std::filesystem::path folder_, bin_;
    std::optional<uid_t> owner_;
    bool started_ = false;
    int databases_ = 0;
    std::string reason_;
};

}  // namespace testing_support

// Runs helper programs for tests: to the end, or in the background until the test stops them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Runs argv[0] with its arguments, its output into logFile; as the user runAs when given (root only).
// The exit code, or -1 when it could not run.
int runProgram(const std::vector<std::string>& argv, const std::filesystem::path& logFile,
               std::optional<uid_t> runAs = std::nullopt);

// A program running beside the test; its standard output is read line by line, its errors go to a file.
class BackgroundProgram {
  public:
    BackgroundProgram(const std::vector<std::string>& argv, const std::filesystem::path& errorFile);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    // The next line of its output within the wait; empty when none came.
    [[nodiscard]] std::optional<std::string> readLine(std::chrono::milliseconds wait);
    // SIGTERM, then the exit code once it ended (-1 when killed by force after a few seconds).
    int stop();
    [[nodiscard]] bool running() const noexcept { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
};

}  // namespace testing_support

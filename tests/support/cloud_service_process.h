// The cloud save service as a separate program on 127.0.0.1 and a free port, with an SQLite file in the
// given folder; stopped when this goes. KITCHORA_CLOUD_EXE names the program (set for every test).
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"

namespace testing_support {

class CloudServiceProcess {
  public:
    // With content, the service also serves that folder's files under /content/.
    explicit CloudServiceProcess(const std::filesystem::path& folder,
                                 const std::filesystem::path& content = {})
        : program_(arguments(folder, content), folder / "service.log") {
        const auto line = program_.readLine(std::chrono::seconds(20));
        const std::string head = "listening on 127.0.0.1:";
        if (line && line->rfind(head, 0) == 0) port_ = std::stoi(line->substr(head.size()));
    }
    [[nodiscard]] bool started() const noexcept { return port_ > 0; }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    static std::vector<std::string> arguments(const std::filesystem::path& folder,
                                              const std::filesystem::path& content) {
        std::vector<std::string> a = {KITCHORA_CLOUD_EXE,
                                      "--listen",
                                      "127.0.0.1:0",
                                      "--threads",
                                      "4",
                                      "--store",
                                      "sqlite:" + (folder / "cloud.db").string()};
        if (!content.empty()) {
            a.emplace_back("--content");
            a.push_back(content.string());
        }
        return a;
    }
    BackgroundProgram program_;
    int port_ = 0;
};

// Polls until done() holds or the wait runs out; the answer is done()'s.
template <class Poll, class Done>
bool pollUntil(Poll&& poll, Done&& done, std::chrono::milliseconds wait = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testing_support

// One free-text line per call, to a replaceable sink; tests capture it.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Replaces the sink; an empty sink restores the default (stderr, debug lines hidden). Lines below
// `lowest` are not even formatted, so a sink that drops them costs nothing in a busy frame.
void setSink(Sink sink, Level lowest = Level::Debug);
void write(Level level, std::string_view line);
// Whether a line of this level reaches the sink.
[[nodiscard]] bool wants(Level level) noexcept;
[[nodiscard]] const char* levelName(Level level) noexcept;

template <class... Args>
std::string join(Args&&... args) {
    std::ostringstream out;
    (out << ... << std::forward<Args>(args));
    return out.str();
}

template <class... Args>
void debug(Args&&... args) {
    if (wants(Level::Debug)) write(Level::Debug, join(std::forward<Args>(args)...));
}
template <class... Args>
void info(Args&&... args) {
    if (wants(Level::Info)) write(Level::Info, join(std::forward<Args>(args)...));
}
template <class... Args>
void warn(Args&&... args) {
    if (wants(Level::Warn)) write(Level::Warn, join(std::forward<Args>(args)...));
}
template <class... Args>
void error(Args&&... args) {
    if (wants(Level::Error)) write(Level::Error, join(std::forward<Args>(args)...));
}

// Collects every line written while it lives; restores the previous sink afterwards.
class Capture {
  public:
    struct Line {
        Level level;
        std::string text;
    };

    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    [[nodiscard]] const std::vector<Line>& lines() const noexcept { return lines_; }
    [[nodiscard]] bool contains(std::string_view fragment) const;
    [[nodiscard]] int count(std::string_view fragment) const;
    [[nodiscard]] int count(Level level) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    Sink previous_;
    Level previousLowest_;
};

}  // namespace engine::log

// Default sink writes warnings and errors to stderr; debug and info only when asked for.
#include "engine/log.h"

#include <cstdio>
#include <cstdlib>

namespace engine::log {
namespace {

// Sends each line to one process-wide sink, or to stderr when none is set. The level check comes
// before formatting: with a sink it compares against the lowest wanted level, otherwise warnings
// and errors pass and the rest depend on the environment. Capture takes over that shared sink and
// level and puts back what it found, so nested captures must end in reverse order.
bool verbose() {
    // Read once, on the first call; later changes to the environment have no effect.
    static const bool value = [] {
        const char* v = std::getenv("KITCHORA_VERBOSE");
        return v != nullptr && *v != '\0' && *v != '0';
    }();
    return value;
}

void defaultSink(Level level, std::string_view line) {
    if (level < Level::Warn && !verbose()) return;
    // A string_view need not end in a zero byte, so its length goes along as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()), line.data());
}

Sink& currentSink() {
    static Sink sink;
    return sink;
}

Level& lowestWanted() {
    static Level lowest = Level::Debug;
    return lowest;
}

}  // namespace

void setSink(Sink sink, Level lowest) {
    currentSink() = std::move(sink);
    lowestWanted() = lowest;
}

bool wants(Level level) noexcept {
    if (currentSink()) return level >= lowestWanted();
    return level >= Level::Warn || verbose();
}

void write(Level level, std::string_view line) {
    if (auto& sink = currentSink()) {
        sink(level, line);
    } else {
        defaultSink(level, line);
    }
}

const char* levelName(Level level) noexcept {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warn";
        case Level::Error:
            return "error";
    }
    return "?";
}

// The old sink and level are saved in the initialiser list, before the body replaces them.
Capture::Capture() : previous_(currentSink()), previousLowest_(lowestWanted()) {
    lowestWanted() = Level::Debug;
    currentSink() = [this](Level level, std::string_view line) {
        lines_.push_back({level, std::string(line)});
    };
}

Capture::~Capture() {
    currentSink() = std::move(previous_);
    lowestWanted() = previousLowest_;
}

bool Capture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

int Capture::count(std::string_view fragment) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the fragment twice adds 1.
    for (const auto& l : lines_) n += l.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

int Capture::count(Level level) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

}  // namespace engine::log

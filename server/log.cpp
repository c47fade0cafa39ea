// The service's log sink.
#include "server/log.h"

#include <cstdio>
#include <mutex>

namespace cloud::log {
namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

Sink& sink() {
    static Sink s;
    return s;
}

}  // namespace

void setSink(Sink s) {
    std::lock_guard guard(lock());
    sink() = std::move(s);
}

void write(std::string_view text) {
    // Messages of libraries end in a newline of their own: no blank lines.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    std::lock_guard guard(lock());
    if (sink()) {
        sink()(text);
        return;
    }
    std::fprintf(stderr, "kitchora_cloud: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace cloud::log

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
    std::lock_guard guard(lock());
    if (sink()) {
        sink()(text);
        return;
    }
    std::fprintf(stderr, "kitchora_cloud: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace cloud::log

// The service's log: one line per call, to stderr or a sink tests replace. Never pass a request body, a
// password, a token or an e-mail address here.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace cloud::log {

using Sink = std::function<void(std::string_view line)>;

// An empty sink restores stderr.
void setSink(Sink sink);
void write(std::string_view line);

template <class... Args>
void line(Args&&... args) {
    std::ostringstream out;
    (out << ... << std::forward<Args>(args));
    write(out.str());
}

}  // namespace cloud::log

// A system library opened when first needed instead of at start: a program that never shows a
// notification or goes online does not load those libraries, and one without them still runs.
#pragma once

#include <initializer_list>
#include <string>

namespace platform {

class SharedLibrary {
  public:
    // Tries the names in order (sonames such as "libcurl.so.4"); a library none of them opens logs
    // once and leaves the handle empty. An opened library stays loaded for the rest of the run: its
    // threads and exit handlers may still run.
    SharedLibrary(std::initializer_list<const char*> names, std::string purpose);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    [[nodiscard]] bool open() const noexcept { return handle_ != nullptr; }
    // Why the library or the last function asked for is missing; empty when nothing is.
    [[nodiscard]] const std::string& problem() const noexcept { return problem_; }

    // Fills `to` with the function of that name, or null (and logs) when the library lacks it; false
    // then, so callers can fill a whole table and check it once.
    template <class F>
    bool find(F*& to, const char* name) {
        to = reinterpret_cast<F*>(address(name));
        return to != nullptr;
    }

  private:
    void* address(const char* name);

    void* handle_ = nullptr;
    std::string purpose_;
    std::string problem_;
};

// The functions of one library as a table, filled on the first call and kept for the run: null when the
// library or any of them is missing. `fill` finds each one and answers whether all were found. Each
// call site has its own table (the lambda's type differs).
template <class Api, class Fill>
const Api* functionTable(std::initializer_list<const char*> names, const char* purpose, Fill fill) {
    static const Api* const table = [&]() -> const Api* {
        static SharedLibrary library(names, purpose);
        static Api api{};
        return fill(library, api) ? &api : nullptr;
    }();
    return table;
}

}  // namespace platform

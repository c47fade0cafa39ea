// dlopen with a log line instead of a start-up failure.
#include "platform/shared_library.h"

#include <dlfcn.h>

#include "engine/log.h"

namespace platform {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names, std::string purpose)
    : purpose_(std::move(purpose)) {
    for (const char* name : names) {
        // RTLD_NOW makes a library with unresolved symbols fail here, while the next name can
        // still be tried.
        handle_ = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle_) return;
        // Reading dlerror clears it, so each failed name reads it once.
        const char* why = ::dlerror();
        if (!problem_.empty()) problem_ += "; ";
        problem_ += why ? why : name;
    }
    engine::log::warn(purpose_, " unavailable: ", problem_);
}

void* SharedLibrary::address(const char* name) {
    // With glibc, dlsym on a null handle searches the whole program and could find a namesake
    // elsewhere.
    if (!handle_) return nullptr;
    void* at = ::dlsym(handle_, name);
    if (!at) {
        problem_ = std::string("no function ") + name;
        engine::log::warn(purpose_, " unavailable: the library has ", problem_);
    }
    return at;
}

}  // namespace platform

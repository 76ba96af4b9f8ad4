/*
 * Loads the library under call_once, so concurrent callers wait for a single attempt, and a
 * failure is remembered rather than retried.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace gw {

bool SharedLibrary::Open() {
    std::call_once(once_, [this] {
        // RTLD_NOW makes unresolved functions fail here instead of at their first call.
        handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            error_ = why ? why : soname_ + ": cannot be loaded";
        }
    });
    return handle_ != nullptr;
}

void* SharedLibrary::Find(const char* symbol) {
    return Open() ? dlsym(handle_, symbol) : nullptr;
}

} // namespace gw

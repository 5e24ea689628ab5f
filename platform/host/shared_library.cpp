#include "platform/host/shared_library.h"

#include <dlfcn.h>

namespace pc {

SharedLibrary::SharedLibrary(const char* soname) {
    // RTLD_LAZY: its calls to other libraries are bound when first made, as
    // they are for the libraries a program starts with (binding all of a
    // large library's at once costs milliseconds). RTLD_LOCAL: its names
    // stay out of the program's scope, so that our own functions of the
    // same names (the forwarders) are never replaced.
    handle_ = ::dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        error_ = why ? why : std::string("cannot open ") + soname;
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_) ::dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    ::dlerror();
    void* found = ::dlsym(handle_, name);
    if (!found) error_ = std::string("the library has no function ") + name;
    return found;
}

}  // namespace pc

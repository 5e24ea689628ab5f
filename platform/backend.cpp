#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

namespace pc {
namespace {
Backend* current = nullptr;
}

void set_backend(Backend* b) { current = b; }

Backend& backend() {
    if (!current) {
        std::fputs("fifteen: no backend set\n", stderr);
        std::abort();
    }
    return *current;
}

}  // namespace pc

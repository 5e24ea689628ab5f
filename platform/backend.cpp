/*
 * Keeps the one backend the program runs on as a plain pointer it does not own, and aborts with a
 * message on stderr if the backend or its sink is used before being set.
 */
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/hot_path.h"
#include "platform/machine_events.h"

namespace pc {
namespace {
Backend* current = nullptr;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fifteen: %s\n", what);
    std::abort();
}
}  // namespace

PC_HOT_PATH EventSink& Backend::events() const {
    if (!sink_) fail("a backend waited before it was connected to a sink");
    return *sink_;
}

void set_backend(Backend* b) {
    current = b;
    if (b) b->connect(machine_events());
}

PC_HOT_PATH Backend& backend() {
    if (!current) fail("no backend set");
    return *current;
}

}  // namespace pc

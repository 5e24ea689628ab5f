// The environment every test runs in, whichever way the test binary is
// started (ctest, or by hand with a filter): SDL's dummy drivers unless a
// test chooses others, and, under the leak sanitizer, no reports of leaks
// that live inside the libraries the window uses, for this binary and for
// the games its tests start.
#include <cstdlib>

namespace {

const bool kEnvironmentSet = [] {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Inherited by the programs the tests start (this binary reads its own below).
    ::setenv("LSAN_OPTIONS", "suppressions=" LSAN_SUPPRESSIONS_FILE, 0);
    return true;
}();

}  // namespace

// Read by the leak sanitizer when this binary starts; the same list as
// LSAN_SUPPRESSIONS_FILE, which says why each is there.
extern "C" const char* __lsan_default_suppressions() { return "leak:*libdbus-1.so*\n"; }

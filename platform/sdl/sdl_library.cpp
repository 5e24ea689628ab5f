/*
 * Opens SDL once per process, on first demand, and resolves its functions into a table that is
 * handed out whole or not at all.
 */
#include "platform/sdl/sdl_library.h"

#include <atomic>

namespace pc::sdl {
namespace {

// Set once opening has been tried, even if it failed; loaded() reads it without triggering the
// opening.
std::atomic<bool> g_loaded{false};

// Never destroyed: SDL's own threads and the program's last SDL_Quit (from
// a static destructor) may outlive any destruction order.
const Library& program_library() {
    static const Library* library = [] {
        const Library* opened = new Library(kSoname);
        g_loaded.store(true);
        return opened;
    }();
    return *library;
}

}  // namespace

Library::Library(const char* soname) : library_(soname) {
    if (!library_.ok()) {
        error_ = "SDL 2 is not available: " + library_.error();
        return;
    }
    bool found = true;
// After the first miss && skips every later lookup, so library_.error() below is read right after
// the find that failed.
#define PC_SDL_FIND(ret, name, params, args) found = found && library_.find(functions_.name, #name);
    PC_SDL_FUNCTIONS(PC_SDL_FIND)
#undef PC_SDL_FIND
    found = found && library_.find(functions_.SDL_InitSubSystem, "SDL_InitSubSystem");
    found = found && library_.find(functions_.SDL_GetError, "SDL_GetError");
    if (!found) {
        error_ = std::string("SDL 2 is not usable: ") + soname + ": " + library_.error();
        return;
    }
    complete_ = true;
}

const Functions* functions() { return program_library().functions(); }

// Also opens the library if nothing has yet.
const std::string& load_error() { return program_library().error(); }

bool loaded() { return g_loaded.load(); }

}  // namespace pc::sdl

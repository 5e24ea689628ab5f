// The SDL library, opened at run time by the first SDL call (see
// sdl_functions.h): a table of its functions, filled once.
#pragma once
#include <string>

#include "platform/sdl/sdl_functions.h"
#include "platform/host/shared_library.h"

namespace pc::sdl {

// The library's name as the dynamic loader finds it (SDL 2's stable ABI).
inline constexpr const char* kSoname = "libSDL2-2.0.so.0";

// A pointer to each function the program calls, under SDL's own name.
struct Functions {
#define PC_SDL_SLOT(ret, name, params, args) decltype(&::name) name = nullptr;
    PC_SDL_FUNCTIONS(PC_SDL_SLOT)
#undef PC_SDL_SLOT
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
    decltype(&::SDL_GetError) SDL_GetError = nullptr;
};

// One library opened with its table filled: all of the functions found,
// or none usable (an older SDL lacking one counts as no SDL).
class Library {
public:
    explicit Library(const char* soname);

    // The table, or nullptr when the library did not open or lacks a
    // function; error() then says which.
    const Functions* functions() const { return complete_ ? &functions_ : nullptr; }
    const std::string& error() const { return error_; }

private:
    SharedLibrary library_;
    Functions functions_;
    bool complete_ = false;
    std::string error_;
};

// The program's SDL, opened by the first call (from any thread) and kept
// to the end of the process; nullptr when this machine has none.
const Functions* functions();
// Why functions() is nullptr ("" while it is not).
const std::string& load_error();

// Whether the program has opened its SDL yet (does not open it).
bool loaded();

}  // namespace pc::sdl

// SDL's functions, each passing its call on to the library opened at run
// time. Without the library a call does nothing and returns its type's
// zero: SDL's own failure value for every function here (no window, no
// device, no surface, nothing initialised), so callers' checks hold.
#include "platform/sdl/sdl_functions.h"
#include "platform/sdl/sdl_library.h"

namespace {
// ret() for any return type (a pointer type's name cannot be called so).
template <typename T>
T zero() {
    return T();
}
}  // namespace

#define PC_SDL_FORWARD(ret, name, params, args)                  \
    extern "C" ret SDLCALL name params {                         \
        if (const pc::sdl::Functions* sdl = pc::sdl::functions()) \
            return sdl->name args;                               \
        return zero<ret>();                                      \
    }
PC_SDL_FUNCTIONS(PC_SDL_FORWARD)
#undef PC_SDL_FORWARD

extern "C" int SDLCALL SDL_InitSubSystem(Uint32 flags) {
    if (const pc::sdl::Functions* sdl = pc::sdl::functions()) return sdl->SDL_InitSubSystem(flags);
    return -1;
}

extern "C" const char* SDLCALL SDL_GetError(void) {
    if (const pc::sdl::Functions* sdl = pc::sdl::functions()) return sdl->SDL_GetError();
    return pc::sdl::load_error().c_str();
}

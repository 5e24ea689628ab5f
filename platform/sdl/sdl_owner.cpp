#include "platform/sdl/sdl_owner.h"

#include <SDL.h>

#include <mutex>

namespace pc {
namespace {
// The speaker's device manager runs on a thread of its own: holders come
// and go under one lock.
std::mutex g_lock;
int g_holders = 0;
}  // namespace

SdlSubsystems::SdlSubsystems(std::uint32_t flags) : flags_(flags) {
    std::lock_guard<std::mutex> hold(g_lock);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ok_ = SDL_InitSubSystem(flags_) == 0;
    if (!ok_) {
        error_ = SDL_GetError();  // before quitting, which forgets it
        SDL_QuitSubSystem(flags_);
        if (g_holders == 0 && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        return;
    }
    ++g_holders;
}

SdlSubsystems::~SdlSubsystems() {
    if (!ok_) return;
    std::lock_guard<std::mutex> hold(g_lock);
    SDL_QuitSubSystem(flags_);
    // The library itself, with what it holds (error texts, driver lists),
    // goes once nothing of it is in use.
    if (--g_holders == 0) SDL_Quit();
}

}  // namespace pc

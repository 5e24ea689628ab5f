// Every SDL function the program calls, as one list: return type, name,
// parameters, and the parameters' names to pass them on. The SDL library is
// not linked: it is opened by the first call of any of these (a window
// opening, the first tone), and each name below is defined by this folder
// as a function that passes its call on to the library. A program that
// never needs SDL never loads it, nor the display and sound libraries it
// brings along.
//
// A call that SDL's headers make of a function not in this list fails to
// link: add the function here (with its exact parameters from the header).
#pragma once
#include <SDL.h>
#include <SDL_syswm.h>

#define PC_SDL_FUNCTIONS(X)                                                                                   \
    X(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))                            \
    X(Uint32, SDL_WasInit, (Uint32 flags), (flags))                                                           \
    X(void, SDL_QuitSubSystem, (Uint32 flags), (flags))                                                       \
    X(void, SDL_Quit, (void), ())                                                                             \
    X(void, SDL_TLSCleanup, (void), ())                                                                       \
    X(void, SDL_Delay, (Uint32 ms), (ms))                                                                     \
    X(SDL_AudioDeviceID, SDL_OpenAudioDevice,                                                                 \
      (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,              \
       int allowed_changes),                                                                                  \
      (device, iscapture, desired, obtained, allowed_changes))                                                \
    X(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))                                             \
    X(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))                     \
    X(void, SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev))                                              \
    X(void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev))                                            \
    X(SDL_AudioStatus, SDL_GetAudioDeviceStatus, (SDL_AudioDeviceID dev), (dev))                              \
    X(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),           \
      (title, x, y, w, h, flags))                                                                             \
    X(void, SDL_DestroyWindow, (SDL_Window * window), (window))                                               \
    X(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))                                            \
    X(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))                         \
    X(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))                           \
    X(void, SDL_SetWindowMinimumSize, (SDL_Window * window, int min_w, int min_h), (window, min_w, min_h))    \
    X(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))                     \
    X(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))                                    \
    X(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window))                                          \
    X(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int numrects),          \
      (window, rects, numrects))                                                                              \
    X(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo * info), (window, info))             \
    X(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))              \
    X(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth,          \
                                                     Uint32 format),                                          \
      (flags, width, height, depth, format))                                                                  \
    X(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))                                              \
    X(int, SDL_LockSurface, (SDL_Surface * surface), (surface))                                               \
    X(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))                                            \
    X(int, SDL_UpperBlit, (SDL_Surface * src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect),  \
      (src, srcrect, dst, dstrect))                                                                           \
    X(Uint32, SDL_MapRGB, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b), (format, r, g, b))      \
    X(void, SDL_GetRGB, (Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b),          \
      (pixel, format, r, g, b))                                                                               \
    X(const char*, SDL_GetCurrentVideoDriver, (void), ())                                                     \
    X(void, SDL_PumpEvents, (void), ())                                                                       \
    X(int, SDL_PeepEvents,                                                                                    \
      (SDL_Event * events, int numevents, SDL_eventaction action, Uint32 minType, Uint32 maxType),            \
      (events, numevents, action, minType, maxType))                                                          \
    X(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))                          \
    X(int, SDL_PushEvent, (SDL_Event * event), (event))                                                       \
    X(Uint32, SDL_RegisterEvents, (int numevents), (numevents))                                               \
    X(SDL_Keymod, SDL_GetModState, (void), ())                                                                \
    X(int, SDL_ShowCursor, (int toggle), (toggle))                                                            \
    X(void, SDL_StopTextInput, (void), ())

// SDL_InitSubSystem and SDL_GetError are passed on too, but by hand: without
// the library the first fails and the second says why.

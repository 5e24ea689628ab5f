// The video drivers the window may be opened with: only those of the
// displays the environment names, unless SDL_VIDEODRIVER chooses, and a
// reason that is never empty when none of them starts.
#include "platform/window/video_drivers.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoDrivers, OnlyTheDriversOfTheDisplaysNamedUnlessSdlIsToldWhich) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* sdl_driver;
        const char* hint;
        const char* displays;
    } cases[] = {
        {":0", nullptr, nullptr, "x11", "DISPLAY=:0"},
        {nullptr, "wayland-0", nullptr, "wayland", "WAYLAND_DISPLAY=wayland-0"},
        {":0", "wayland-0", nullptr, "x11,wayland", "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0"},
        {"", "", nullptr, "", ""},                   // set but empty: not named
        {":0", nullptr, "dummy", "", "DISPLAY=:0"},  // SDL_VIDEODRIVER chooses for itself
        {":0", nullptr, "", "x11", "DISPLAY=:0"},    // an empty SDL_VIDEODRIVER chooses nothing
    };
    for (const Case& c : cases) {
        const pc::win::VideoDrivers d = pc::win::choose_video_drivers(c.display, c.wayland, c.sdl_driver);
        EXPECT_EQ(d.hint, c.hint) << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
        EXPECT_EQ(d.displays, c.displays);
    }
}

TEST(VideoDrivers, TheReasonNamesWhatDidNotAnswerAndIsNeverEmpty) {
    struct Case {
        const char* display;
        const char* sdl_driver;
        const char* sdl_error;
        const char* reason;
    } cases[] = {
        {":229", nullptr, "x11 not available", "no display server answers at DISPLAY=:229 (x11 not available)"},
        {":229", nullptr, "", "no display server answers at DISPLAY=:229"},
        {":229", "x11", "", "SDL's video driver \"x11\" did not start at DISPLAY=:229"},
        {nullptr, "kmsdrm", "kmsdrm not available", "SDL's video driver \"kmsdrm\" did not start (kmsdrm not available)"},
        {nullptr, nullptr, "", "no display"},
    };
    for (const Case& c : cases) {
        const pc::win::VideoDrivers d = pc::win::choose_video_drivers(c.display, nullptr, c.sdl_driver);
        EXPECT_EQ(pc::win::video_failure(d, c.sdl_driver, c.sdl_error), c.reason);
    }
}

}  // namespace

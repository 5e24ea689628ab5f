/*
 * Turns environment values into a driver hint and a list of displays, and later words a failure
 * from that same list.
 */
#include "platform/window/video_drivers.h"

namespace pc::win {
namespace {

// A variable set to an empty string counts as not set.
bool set(const char* value) { return value != nullptr && *value != '\0'; }

void add(std::string& list, const std::string& item, const char* separator) {
    if (!list.empty()) list += separator;
    list += item;
}

}  // namespace

VideoDrivers choose_video_drivers(const char* display, const char* wayland_display, const char* sdl_video_driver) {
    VideoDrivers d;
    // A driver chosen by the user leaves the hint empty, but the displays are still listed for
    // video_failure(). Otherwise, with both displays set, the hint is "x11,wayland".
    const bool chosen = set(sdl_video_driver);
    if (set(display)) {
        if (!chosen) add(d.hint, "x11", ",");
        add(d.displays, std::string("DISPLAY=") + display, ", ");
    }
    if (set(wayland_display)) {
        if (!chosen) add(d.hint, "wayland", ",");
        add(d.displays, std::string("WAYLAND_DISPLAY=") + wayland_display, ", ");
    }
    return d;
}

std::string video_failure(const VideoDrivers& drivers, const char* sdl_video_driver, const std::string& sdl_error) {
    std::string why;
    // The chosen driver is named first, since it was the one tried, whatever displays are set.
    if (set(sdl_video_driver)) {
        why = std::string("SDL's video driver \"") + sdl_video_driver + "\" did not start";
        if (!drivers.displays.empty()) why += " at " + drivers.displays;
    } else if (!drivers.displays.empty()) {
        why = "no display server answers at " + drivers.displays;
    } else {
        why = "no display";
    }
    if (!sdl_error.empty()) why += " (" + sdl_error + ")";
    return why;
}

}  // namespace pc::win

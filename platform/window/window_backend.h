// The emulated PC in a window of its own (SDL2): the text screen drawn with
// the PC's 8x16 font and colours, or the 640x480 graphics screen while it
// is on; square pixels, whole-number scaling, letterboxed in a window of
// any shape; the PC keyboard (with its shift-state byte), the mouse, and
// the speaker through SDL's audio.
//
// Nothing runs while the program waits: the window sleeps in SDL until
// input arrives, the program's deadline passes, or (only while something
// blinks) the blink clock turns.
//
// Keys the window keeps for itself: Alt+Enter toggles full screen, Print
// Screen writes the screen as a new PNG in the screenshot directory.
// wait() ends the program through the sink's closed() (pc::ProgramExit)
// with 129 (as a hang-up ends a terminal program) when the window is
// closed, and with 128 + the signal number for SIGINT, SIGTERM and SIGHUP.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/window/pc_font.h"
#include "platform/window/screen_fit.h"

namespace pc {

// Exit code when the player closes the window.
constexpr int kWindowClosedExit = 129;

struct WindowOptions {
    std::string title = "fifteen";
    std::string screenshot_dir = ".";
    std::string screenshot_prefix = "fifteen";
    std::vector<win::FontFile> fonts = win::default_font_files();
    int scale = 0;  // the window's first size as a multiple of the screen; 0: what suits the desktop
};

class WindowBackend : public Backend {
public:
    // The window as the player sees it (for tests and the screenshot key).
    virtual win::Size window_size() const = 0;
    // The colour (0xRRGGBB) the window shows at this pixel, as last presented.
    virtual std::uint32_t window_pixel(win::Point at) const = 0;
    // Where the screen sits in the window.
    virtual win::Rect screen_place() const = 0;

    // Shows the frame presented last at once, as a wait that sleeps would.
    virtual void show_now() = 0;
    virtual void resize_window(win::Size size) = 0;
    virtual void toggle_full_screen() = 0;
    // Writes the screen as shown (one pixel a screen pixel) to a new PNG;
    // returns its path. Throws std::runtime_error when it cannot.
    virtual std::string save_screenshot() = 0;
    // How many times the window has handed changed pixels to the display.
    virtual std::uint64_t pictures_sent() const = 0;
    // Whether the window is waiting on the blink clock: something blinks, in
    // a window that is not minimized.
    virtual bool blink_timer_running() const = 0;
};

// Opens the window (shown at once, black until the first frame). Throws
// std::runtime_error with a message for the user when there is no display
// (display_available() is false) or no PC font.
std::unique_ptr<WindowBackend> make_window_backend(const WindowOptions& options = {});

// Whether this session has a display a window could open on (an X or
// Wayland display named in the environment, or an SDL video driver chosen
// by hand). Cheap: opens nothing.
bool display_available();

}  // namespace pc

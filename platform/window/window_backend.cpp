#include "platform/window/window_backend.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/sdl/sdl_owner.h"
#include "platform/audio/speaker.h"
#include "platform/runtime/stop_request.h"
#include "platform/window/display_wait.h"
#include "platform/video/pc_palette.h"
#include "platform/window/screen_painter.h"
#include "platform/window/screenshot_file.h"
#include "platform/window/stop_signals.h"
#include "platform/window/window_events.h"
#include "platform/window/video_drivers.h"
#include "platform/waiting/frame_hold.h"

namespace pc {
namespace {

using win::MappedPalette;
using win::Point;
using win::Rect;
using win::Size;

// Room the desktop keeps around a window (title bar, panels) when the first
// size is chosen.
constexpr int kDesktopMarginPx = 80;

// The SDL subsystem the window needs, up before anything else of it.
// Only the drivers of the displays the environment names are tried (see
// video_drivers.h): never one that shows nothing.
struct Video {
    win::VideoDrivers drivers = chosen_drivers();
    SdlSubsystems sdl{SDL_INIT_VIDEO};
    win::DisplayLossWatch loss_watch;
    Video() {
        if (!sdl.ok())
            throw std::runtime_error("cannot open a window: " +
                                     win::video_failure(drivers, std::getenv("SDL_VIDEODRIVER"), sdl.error()));
    }
    static win::VideoDrivers chosen_drivers() {
        win::VideoDrivers d =
            win::choose_video_drivers(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
        if (!d.hint.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, d.hint.c_str());
        return d;
    }
};

class SdlWindowBackend final : public WindowBackend, private win::WindowSide {
public:
    explicit SdlWindowBackend(const WindowOptions& options)
        : options_(options), font_(win::load_pc_font(options.fonts)), painter_(font_) {
        // A game waiting for a key is no reason to keep the screen saver off.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // The click that brings the window to the front reaches the program too.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
        // The window's pixels go straight to the display (shared memory on
        // X11). Letting SDL probe for an OpenGL framebuffer instead would load
        // a GL driver at start-up (a software one under Xvfb, with a thread
        // per core) for pictures this small.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Without a display SDL would fall back on a window nobody can see.
        if (!display_available())
            throw std::runtime_error("cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        video_ = std::make_unique<Video>();
        const Size screen = win::screen_size(false);
        const int scale = options.scale > 0 ? options.scale : desktop_scale(screen);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   screen.w * scale, screen.h * scale, SDL_WINDOW_RESIZABLE);
        if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(window_, screen.w / 4, screen.h / 4);
        // Keys are read as keys (scan code and modifiers), never as text: text
        // input would turn Alt+x into 'x' and bring up input methods.
        SDL_StopTextInput();
        signals_ = std::make_unique<win::StopSignals>();
        display_wait_ = std::make_unique<win::DisplayWait>(window_, signals_->wake_fd());
        if (!display_wait_->watches_wake_fd()) signals_->post_sdl_events(SDL_RegisterEvents(1));
        map_palette();
        // Black at once, so the window never shows what was behind it.
        repaint_needed_ = true;
        // The audio device comes up in the background from now on, so that
        // the first tone is heard from its start.
        speaker_ = open_speaker();
    }

    ~SdlWindowBackend() override {
        speaker_->tone(0);
        speaker_.reset();
        const bool display_lost = display_wait_->display_lost();
        display_wait_.reset();
        signals_.reset();
        if (display_lost) {
            // Nothing of SDL's video may be called on a connection that is
            // gone: closing the window would wait for ever for the server's
            // answer. The program has unwound and closed its files, so the
            // process ends here, with the code a closed window gives.
            std::fflush(nullptr);
            ::_exit(kWindowClosedExit);
        }
        if (shadow_) SDL_FreeSurface(shadow_);
        if (window_) SDL_DestroyWindow(window_);
    }

    // The machine learns at once which modifiers and lock keys are held.
    void connect(EventSink& sink) override {
        WindowBackend::connect(sink);
        events().shift_state(translation_.shift_state(sdl_modifiers_held()));
    }

    void present(const FrameView& frame) override {
        // The frame already held (a program that only polls presents it at
        // every poll) is neither copied again nor repainted. A pointer the
        // mouse driver drew into the frame is shown as drawn.
        if (!hold_.take(frame)) return;
        // The host's pointer makes way while the program shows one of its own.
        SDL_ShowCursor(frame.pointer.shown ? SDL_DISABLE : SDL_ENABLE);
    }

    void wait(std::int64_t deadline_us, const WaitView& view) override {
        // Button changes a burst of events brought go one a wait, once the
        // program has read the last.
        bool mouse_handed = translation_.begin_wait(view, events());
        // A wait that cannot sleep (a poll) asks the display for news once;
        // one that sleeps leaves it to the sleep, which asks before it sleeps.
        bool ask_display = now_us() >= deadline_us;
        for (;;) {
            if (ask_display) SDL_PumpEvents();
            ask_display = false;
            const bool input = take_events() || mouse_handed;
            mouse_handed = false;
            if (display_wait_->display_lost()) display_gone();
            if (const int signo = stop_signal()) events().closed(128 + signo);
            const std::int64_t now = now_us();
            // Shown when the program really waits, or now and then while it only polls.
            const bool due = hold_.due(now, deadline_us);
            const bool blink_turned = blink_timer_running() && win::blink_phase(now) != shown_phase_;
            if (repaint_needed_ || due || blink_turned) show(now);
            if (input || now >= deadline_us) return;

            // Asked again: the frame just shown may have started or ended the blinking.
            std::int64_t wake = deadline_us;
            if (blink_timer_running()) wake = std::min(wake, win::next_blink_change_us(now));
            display_wait_->sleep(timeout_ms(now, wake));
            ask_display = true;
        }
    }

    std::int64_t now_us() override {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    }

    void tone(int hz) override { speaker_->tone(hz > 0 ? hz : 0); }

    bool has_mouse() const override { return true; }

    Size window_size() const override {
        Size s;
        SDL_GetWindowSize(window_, &s.w, &s.h);
        return s;
    }

    std::uint32_t window_pixel(Point at) const override {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface || at.x < 0 || at.y < 0 || at.x >= surface->w || at.y >= surface->h) return 0;
        SDL_Surface* from = shadow_ ? shadow_ : surface;
        const auto* row = static_cast<const std::uint8_t*>(from->pixels) + static_cast<std::ptrdiff_t>(at.y) * from->pitch;
        const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[at.x];
        std::uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(value, from->format, &r, &g, &b);
        return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
    }

    Rect screen_place() const override { return painter_.place(); }

    void show_now() override { show(now_us()); }

    void resize_window(Size size) override {
        SDL_SetWindowSize(window_, size.w, size.h);
        repaint_needed_ = true;
    }

    void toggle_full_screen() override {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
        if (!full) SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Back in a window, the window has the size it had before, on every
        // video driver (some leave that to the window manager).
        if (full && windowed_.w > 0) SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        repaint_needed_ = true;
    }

    std::string save_screenshot() override {
        show(now_us());  // what the player sees is what is saved
        const Size screen = painter_.screen();
        return win::write_new_png({screen.w, screen.h, painter_.screen_pixels(), kPalette},
                                     options_.screenshot_dir, options_.screenshot_prefix);
    }

    std::uint64_t pictures_sent() const override { return pictures_sent_; }

    // Nobody sees a minimized window blink: it sleeps until it is shown
    // again (and repainted then).
    bool blink_timer_running() const override {
        return painter_.blinks() && !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    }

private:
    static int desktop_scale(Size screen) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
        return win::default_scale(screen, {usable.w, usable.h - kDesktopMarginPx});
    }

    // Milliseconds to sleep until wake, rounded up so that the wait never
    // ends early and spins; -1 for no limit.
    static int timeout_ms(std::int64_t now, std::int64_t wake) {
        if (wake == kNoDeadline) return -1;
        const std::int64_t ms = (wake - now + 999) / 1000;
        return static_cast<int>(std::clamp<std::int64_t>(ms, 0, 1 << 30));
    }

    void map_palette() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        if (surface->format->BytesPerPixel != 4) {
            // A display of another depth: draw in 32 bits, let SDL convert.
            if (!shadow_ || shadow_->w != surface->w || shadow_->h != surface->h) {
                if (shadow_) SDL_FreeSurface(shadow_);
                shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
            }
        } else if (shadow_) {
            SDL_FreeSurface(shadow_);
            shadow_ = nullptr;
        }
        const SDL_PixelFormat* format = shadow_ ? shadow_->format : surface->format;
        for (std::size_t i = 0; i < colours_.size(); ++i) {
            const std::uint32_t rgb = kPalette[i];
            colours_[i] = SDL_MapRGB(format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
        }
        black_ = SDL_MapRGB(format, 0, 0, 0);
    }

    void show(std::int64_t now) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        if (repaint_needed_) {
            map_palette();
            painter_.invalidate();
        }
        if (follow_screen_shape(surface)) {
            surface = SDL_GetWindowSurface(window_);  // the old one went with the old size
            if (!surface) return;
            map_palette();
        }
        SDL_Surface* target_surface = shadow_ ? shadow_ : surface;
        if (!target_surface) return;
        if (SDL_MUSTLOCK(target_surface) && SDL_LockSurface(target_surface) != 0) return;
        const win::Target target{static_cast<std::uint32_t*>(target_surface->pixels),
                                    target_surface->pitch / 4, {target_surface->w, target_surface->h}};
        const win::BlinkPhase phase = win::blink_phase(now);
        const std::vector<Rect> changed = painter_.paint(hold_.frame(), phase, colours_, black_, target);
        if (SDL_MUSTLOCK(target_surface)) SDL_UnlockSurface(target_surface);

        std::vector<SDL_Rect> rects;
        for (const Rect& r : changed) rects.push_back({r.x, r.y, r.w, r.h});
        if (shadow_)
            for (SDL_Rect& r : rects) SDL_BlitSurface(shadow_, &r, surface, &r);
        if (!rects.empty()) {
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
            ++pictures_sent_;
        }
        shown_phase_ = phase;
        hold_.sent(now);
        repaint_needed_ = false;
    }

    // A window that shows the screen at a whole scale with no bars keeps
    // doing so when the program switches between text (640x400) and
    // graphics (640x480): it takes the new screen's shape at the same scale.
    // Returns whether the window was asked to change its size.
    bool follow_screen_shape(const SDL_Surface* surface) {
        // Before the first paint the window was opened for the text screen.
        const Size now_shown = painter_.screen().w ? painter_.screen() : win::screen_size(false);
        const Size wanted = win::screen_size(hold_.frame().graphics);
        if (now_shown == wanted) return false;
        if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return false;
        const Rect place = win::fit_screen(now_shown, {surface->w, surface->h});
        if (place != Rect{0, 0, surface->w, surface->h}) return false;  // the player chose another shape
        const int scale = place.w / now_shown.w;
        SDL_SetWindowSize(window_, wanted.w * scale, wanted.h * scale);
        return true;
    }

    // Handles the events SDL holds, without asking the display for more;
    // returns whether any was input for the program. One key word a wait:
    // the program sees each key before the next is taken, as it would keys
    // typed one after another; keys typed ahead stay in SDL's queue, in
    // order, until the program waits again.
    bool take_events() {
        bool input = false;
        bool key_delivered = false;
        SDL_Event event;
        while (!key_delivered && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            const win::Translated t = translation_.translate(event, *this, events());
            input = t.input || input;
            key_delivered = t.key;
        }
        return input;
    }

    // What the event translation asks of the window, and has it do.
    Size screen_shown() const override { return painter_.screen(); }
    bool graphics_shown() const override { return hold_.frame().graphics; }
    std::uint16_t sdl_modifiers_held() const override { return static_cast<std::uint16_t>(SDL_GetModState()); }
    void repaint() override { repaint_needed_ = true; }
    void expose() override {
        // The surface still holds the picture: hand it to the display again.
        if (!repaint_needed_) SDL_UpdateWindowSurface(window_);
    }

    // The display went away (its X server killed), which was told when it
    // was found: the program ends as when the window is closed.
    [[noreturn]] void display_gone() { events().closed(kWindowClosedExit); }

    void screenshot_for_player() override {
        try {
            const std::string path = save_screenshot();
            std::fprintf(stderr, "%s: screenshot %s\n", options_.title.c_str(), path.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: no screenshot: %s\n", options_.title.c_str(), e.what());
        }
    }

    WindowOptions options_;
    win::PcFont font_;
    win::ScreenPainter painter_;
    std::unique_ptr<Video> video_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* shadow_ = nullptr;
    std::unique_ptr<win::StopSignals> signals_;
    std::unique_ptr<win::DisplayWait> display_wait_;
    std::unique_ptr<Speaker> speaker_;
    win::WindowEvents translation_;
    MappedPalette colours_{};
    std::uint32_t black_ = 0;

    Size windowed_{};  // the window's size before it went full screen
    FrameHold hold_;
    bool repaint_needed_ = false;
    win::BlinkPhase shown_phase_{};
    std::uint64_t pictures_sent_ = 0;
};

}  // namespace

std::unique_ptr<WindowBackend> make_window_backend(const WindowOptions& options) {
    return std::make_unique<SdlWindowBackend>(options);
}

bool display_available() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace pc

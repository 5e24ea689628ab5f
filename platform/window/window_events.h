// The window's event translation: SDL's events become what the program
// sees (key words, the shift state, mouse reports, the end when the window
// closes), handed to the backend's sink, and what the window does itself
// (full screen, a screenshot, a repaint) is asked of the window. No SDL
// call is made here, so synthetic SDL events test it without a display.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/backend.h"
#include "platform/window/mouse_report_queue.h"
#include "platform/window/pc_keyboard.h"
#include "platform/window/screen_fit.h"

namespace pc::win {

// What the translation asks of the window itself, and what it has it do.
class WindowSide {
public:
    // Where the screen sits in the window, its size, and whether it is the
    // graphics screen: window coordinates become screen pixels and cells.
    virtual Rect screen_place() const = 0;
    virtual Size screen_shown() const = 0;
    virtual bool graphics_shown() const = 0;
    // The modifiers SDL holds now.
    virtual std::uint16_t sdl_modifiers_held() const = 0;

    virtual void toggle_full_screen() = 0;           // Alt+Enter
    virtual void screenshot_for_player() = 0;        // Print Screen
    virtual void repaint() = 0;                      // the window's pixels are to be drawn again
    virtual void expose() = 0;                       // the display lost them; the surface still has them

protected:
    ~WindowSide() = default;
};

// What one event was.
struct Translated {
    bool input = false;  // something the program can see changed: its wait ends
    bool key = false;    // a key word was handed over (the next waits for the program)
};

class WindowEvents {
public:
    // Translates one event; the window closed ends the program through the
    // sink (it does not return then).
    Translated translate(const SDL_Event& event, WindowSide& window, EventSink& sink);

    // The shift-state byte for SDL's modifier state (the Insert toggle kept).
    std::uint8_t shift_state(std::uint16_t sdl_modifiers) const;

    // At the start of each wait: hands over the mouse reports held back
    // (see MouseReportQueue) that may go now that the program has, or has
    // not, read the last change of the buttons. True when any went.
    bool begin_wait(const WaitView& view, EventSink& sink);

private:
    Translated key(const SDL_KeyboardEvent& k, WindowSide& window, EventSink& sink);
    Translated window_event(const SDL_WindowEvent& w, WindowSide& window, EventSink& sink);
    // Queues where the pointer is, with the buttons held_, and hands over
    // what may go.
    void pointer(Point at, const WindowSide& window, EventSink& sink);
    bool hand_mouse(EventSink& sink);

    PcKeyboard keyboard_;
    MouseReportQueue mouse_;
    std::uint8_t held_ = 0;  // the buttons as the events so far leave them
};

// SDL's modifier bits and button mask as the PC keyboard and the mouse
// driver count them.
HostModifiers modifiers_of(std::uint16_t sdl_modifiers);
std::uint8_t buttons_of(std::uint32_t sdl_buttons);

}  // namespace pc::win

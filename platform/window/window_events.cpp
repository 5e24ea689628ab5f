/*
 * Turns one SDL event at a time into calls on the sink and the window, and tells the caller
 * through Translated whether the program's wait may end. Keys go through keyboard_, while pointer
 * events go through the queue mouse_, which may keep reports back until begin_wait() asks again.
 * held_ carries the buttons from one mouse event to the next, so events must be translated in the
 * order they came.
 */
#include "platform/window/window_events.h"

#include "platform/window/mouse_position.h"
#include "platform/window/window_backend.h"

namespace pc::win {

HostModifiers modifiers_of(std::uint16_t mod) {
    HostModifiers m;
    m.left_shift = mod & KMOD_LSHIFT;
    m.right_shift = mod & KMOD_RSHIFT;
    m.left_ctrl = mod & KMOD_LCTRL;
    m.right_ctrl = mod & KMOD_RCTRL;
    m.left_alt = mod & KMOD_LALT;
    m.right_alt = mod & KMOD_RALT;
    m.caps_lock = mod & KMOD_CAPS;
    m.num_lock = mod & KMOD_NUM;
    m.scroll_lock = mod & KMOD_SCROLL;
    return m;
}

// SDL's mask is taken bit by bit, and buttons beyond these three are dropped.
std::uint8_t buttons_of(std::uint32_t sdl_state) {
    std::uint8_t b = 0;
    if (sdl_state & SDL_BUTTON_LMASK) b |= kMouseLeft;
    if (sdl_state & SDL_BUTTON_RMASK) b |= kMouseRight;
    if (sdl_state & SDL_BUTTON_MMASK) b |= kMouseMiddle;
    return b;
}

std::uint8_t WindowEvents::shift_state(std::uint16_t sdl_modifiers) const {
    return keyboard_.shift_state(modifiers_of(sdl_modifiers));
}

Translated WindowEvents::translate(const SDL_Event& e, WindowSide& window, EventSink& sink) {
    switch (e.type) {
    case SDL_QUIT:
        // closed() does not come back, so control never runs on into the next case.
        sink.closed(kWindowClosedExit);
    case SDL_WINDOWEVENT:
        return window_event(e.window, window, sink);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return key(e.key, window, sink);
    case SDL_MOUSEMOTION:
        // A motion event carries the whole button state, so it replaces held_ instead of changing
        // one bit.
        held_ = buttons_of(e.motion.state);
        pointer({e.motion.x, e.motion.y}, window, sink);
        return {true, false};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // The buttons as this event leaves them: SDL's state of now may
        // already hold the release that came with a quick press.
        const std::uint8_t bit = buttons_of(SDL_BUTTON(e.button.button));
        // SDL_BUTTON() makes a mask of the button's number: right is 3, so 1 << 2 = 4, which
        // buttons_of() turns into kMouseRight. For a button it does not know, bit is 0 and held_
        // stays as it was.
        held_ = e.type == SDL_MOUSEBUTTONDOWN ? static_cast<std::uint8_t>(held_ | bit)
                                              : static_cast<std::uint8_t>(held_ & ~bit);
        pointer({e.button.x, e.button.y}, window, sink);
        // Counts as input even when the queue keeps the report back for now.
        return {true, false};
    }
    default:
        return {};  // the wake event only brings the wait round to look at the signals
    }
}

Translated WindowEvents::window_event(const SDL_WindowEvent& w, WindowSide& window, EventSink& sink) {
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        sink.closed(kWindowClosedExit);
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        sink.resized();
        window.repaint();
        return {};
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        window.repaint();
        return {};
    case SDL_WINDOWEVENT_EXPOSED:
        window.expose();
        return {};
    // A focus event brings no modifiers with it, so the window is asked for those held now.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Keys let go while another window had the keyboard.
        sink.shift_state(shift_state(window.sdl_modifiers_held()));
        return {true, false};
    default:
        return {};
    }
}

Translated WindowEvents::key(const SDL_KeyboardEvent& k, WindowSide& window, EventSink& sink) {
    const int usb = k.keysym.scancode;
    const HostModifiers mods = modifiers_of(k.keysym.mod);
    // Repeats are left out, or holding the keys down would flip the screen to and fro.
    if (k.type == SDL_KEYDOWN && !k.repeat && mods.alt() && !mods.ctrl() &&
        (usb == usb::Enter || usb == usb::KeypadEnter)) {
        window.toggle_full_screen();
        return {};
    }
    // Repeats end here too, so a held key writes one picture.
    if (k.type == SDL_KEYDOWN && usb == usb::PrintScreen) {
        if (!k.repeat) window.screenshot_for_player();
        return {};
    }
    const std::optional<std::uint16_t> word =
        k.type == SDL_KEYDOWN ? keyboard_.key_down(usb, mods, k.repeat) : keyboard_.key_up(usb, mods);
    // Worked out after keyboard_ has seen the key, since it keeps the Insert toggle, and handed
    // over before the word so that the state is current when the key arrives.
    const bool flags_changed = sink.shift_state(keyboard_.shift_state(mods));
    if (word) sink.key(*word);
    // A key let go that changes nothing the program can see (no code
    // typed, the same shift state) does not wake it.
    return {word.has_value() || flags_changed, word.has_value()};
}

// held_ goes into the report, so callers update it first.
void WindowEvents::pointer(Point at, const WindowSide& window, EventSink& sink) {
    const Point p = window_to_screen(window.screen_place(), window.screen_shown(), at);
    mouse_.add(mouse_report_at(p, window.graphics_shown(), held_));
    hand_mouse(sink);
}

bool WindowEvents::hand_mouse(EventSink& sink) {
    const std::vector<MouseReport> reports = mouse_.take();
    for (const MouseReport& r : reports) sink.mouse(r);
    return !reports.empty();
}

bool WindowEvents::begin_wait(const WaitView& view, EventSink& sink) {
    // The queue must hear this before take(), as it decides which reports may go.
    mouse_.status_read(view.mouse_status_read);
    return hand_mouse(sink);
}

}  // namespace pc::win

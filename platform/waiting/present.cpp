// Presenting the screen, and the one call that lets the backend wait.
#include "platform/backend.h"
#include "platform/graphics/graphics_state.h"
#include "platform/hot_path.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/mouse/mouse_state.h"
#include "platform/video/screen_memory.h"
#include "platform/waiting/drawn_pointer.h"
#include "platform/waiting/waiting.h"

namespace pc {

PC_HOT_PATH WaitView wait_view() {
    const MouseState& mouse = mouse_state();
    WaitView view;
    view.mouse_wanted = mouse.installed;
    view.mouse_status_read = mouse.status_read;
    view.keys_waiting = key_waiting();
    return view;
}

PC_HOT_PATH void present_screen() {
    Screen& text = screen();
    GraphicsState& graphics = graphics_state();
    FrameView frame{text.cells, text.cursor};
    if (graphics.active) {
        frame.pixels = &graphics.pixels;
        frame.texts = &graphics.texts;
    }
    frame.pointer = mouse_pointer_view();
    frame.pointer_drawn = frame.pointer.shown;
    // The pointer is in this frame only: what it covers is back before the
    // program runs on.
    const DrawnPointer drawn(text, graphics, mouse_state().shape, frame.pointer);
    if (graphics.active) {
        frame.pixels_changed = graphics.changed;
        // Row by row where that says the same (the pointer drawn widens the box alone).
        if (graphics.changed_rows.box == graphics.changed) frame.pixels_changed_rows = &graphics.changed_rows;
    }
    backend().present(frame);
    // The backend holds these pixels now: what is drawn from here on is the
    // next frame's change (the pointer put back included).
    graphics.changed = PixelBox{};
    graphics.changed_rows.clear();
}

PC_HOT_PATH void wait_for_events(std::int64_t deadline_us) { backend().wait(deadline_us, wait_view()); }

}  // namespace pc

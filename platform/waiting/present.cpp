// Presenting the screen, and the one call that lets the backend wait.
#include "platform/backend.h"
#include "platform/machine.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/mouse/pointer_overlay.h"
#include "platform/waiting/waiting.h"

namespace pc {

WaitView wait_view() {
    const Machine& m = machine();
    WaitView view;
    view.mouse_wanted = m.mouse.installed;
    view.mouse_status_read = m.mouse.status_read;
    view.keys_waiting = !m.keyboard.keys.empty();
    return view;
}

WaitingState& waiting_state() { return machine().waiting; }

void present_screen() {
    Machine& m = machine();
    FrameView frame{m.screen.cells, m.screen.cursor};
    if (m.graphics.active) frame.pixels = &m.graphics.pixels;
    frame.pointer = mouse_pointer_view();
    frame.pointer_drawn = frame.pointer.shown;
    // The pointer is in this frame only: what it covers is back before the
    // program runs on.
    const DrawnPointer drawn(m, frame.pointer);
    backend().present(frame);
}

void wait_for_events(std::int64_t deadline_us) { backend().wait(deadline_us, wait_view()); }

}  // namespace pc

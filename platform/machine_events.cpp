#include "platform/machine_events.h"

#include "platform/hot_path.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse_input.h"

namespace pc {
namespace {

class MachineEvents final : public EventSink {
public:
    PC_HOT_PATH bool key(std::uint16_t key_word) override { return push_key(key_word); }

    bool shift_state(std::uint8_t flags) override {
        std::uint8_t& held = keyboard_flags();
        const bool changed = flags != held;
        held = flags;
        return changed;
    }

    void mouse(const MouseReport& report) override { report_mouse(report); }

    // Nothing of the machine depends on how large the player's view is.
    void resized() override {}
};

}  // namespace

EventSink& machine_events() {
    static MachineEvents events;
    return events;
}

}  // namespace pc

// The machine's side of the backend door: what a backend hands the sink
// lands in the devices, and what a wait tells the backend is the machine's
// state as it is at that wait.
#include "platform/machine_events.h"

#include <gtest/gtest.h>

#include "platform/bios/bios.h"
#include "platform/console/console.h"
#include "platform/keyboard/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse/mouse_input.h"
#include "tests/support/session.h"

namespace {

pc::EventSink& sink() { return pc::machine_events(); }

TEST(MachineEvents, KeyWordsGoIntoTheBufferUntilItIsFull) {
    for (std::size_t i = 0; i < pc::kKeyBufferSize; ++i)
        ASSERT_TRUE(sink().key(static_cast<std::uint16_t>(0x1E61 + i))) << i;
    EXPECT_FALSE(sink().key(0x011B)) << "a full buffer drops the key";
    EXPECT_EQ(pc::pop_key(), 0x1E61);
    EXPECT_TRUE(sink().key(0x011B)) << "room again once a key is taken";
}

TEST(MachineEvents, ShiftStateIsTheFlagByteAndSaysWhetherItChanged) {
    EXPECT_FALSE(sink().shift_state(0)) << "the power-on byte is 0";
    EXPECT_TRUE(sink().shift_state(pc::kLeftShift | pc::kNumLock));
    EXPECT_EQ(pc::keyboard_flags(), pc::kLeftShift | pc::kNumLock);
    EXPECT_FALSE(sink().shift_state(pc::kLeftShift | pc::kNumLock));
    // A byte the program set itself (Caps Lock through the toolkit) counts as held.
    pc::keyboard_flags() |= pc::kCapsLock;
    EXPECT_TRUE(sink().shift_state(pc::kLeftShift | pc::kNumLock));
    EXPECT_EQ(pc::keyboard_flags(), pc::kLeftShift | pc::kNumLock);
}

TEST(MachineEvents, MouseReportsAreClampedIntoTheDriverState) {
    sink().mouse({30, 90, 700, -5, pc::kMouseLeft | 0x80});
    const pc::MouseState& m = pc::machine().mouse;
    EXPECT_TRUE(m.present);
    EXPECT_EQ(m.row, pc::kRows - 1);
    EXPECT_EQ(m.col, pc::kCols - 1);
    EXPECT_EQ(m.x_px, pc::kGraphicsWidth - 1);
    EXPECT_EQ(m.y_px, 0);
    EXPECT_EQ(m.buttons, pc::kMouseLeft) << "bits beyond the three buttons are dropped";
    EXPECT_FALSE(pc::mouse_status_read());
}

TEST(MachineEvents, ClosedEndsTheProgramWithItsCode) {
    try {
        sink().closed(129);
        ADD_FAILURE() << "closed() returned";
    } catch (const pc::ProgramExit& e) {
        EXPECT_EQ(e.code, 129);
    }
}

TEST(MachineEvents, AResizeChangesNothingTheProgramSees) {
    pc::push_key(0x1E61);
    pc::machine().screen.cells[0] = 'Q';
    sink().resized();
    EXPECT_EQ(pc::peek_key(), 0x1E61);
    EXPECT_EQ(pc::machine().screen.cells[0], 'Q');
}

TEST(WaitView, TellsTheMouseWantedTheStatusReadAndTheKeysWaiting) {
    test::Session session;
    session.backend().set_has_mouse(true);
    session.run([] {
        EXPECT_FALSE(pc::wait_view().mouse_wanted) << "no program has reset the driver";
        pc::REGS in{}, out{};
        in.x.ax = 0;
        pc::int86(0x33, &in, &out);
        EXPECT_TRUE(pc::wait_view().mouse_wanted);

        EXPECT_TRUE(pc::wait_view().mouse_status_read);
        pc::report_mouse({1, 1, 8, 19, pc::kMouseRight});
        EXPECT_FALSE(pc::wait_view().mouse_status_read) << "the press is not read yet";
        in.x.ax = 3;
        pc::int86(0x33, &in, &out);
        EXPECT_TRUE(pc::wait_view().mouse_status_read);

        EXPECT_FALSE(pc::wait_view().keys_waiting);
        pc::push_key(0x3920);
        EXPECT_TRUE(pc::wait_view().keys_waiting);
    });
}

// Each wait of the platform hands the backend the view as it is then; the
// backend's events reach the machine through the sink set_backend connected.
class ViewLog : public pc::ScriptedBackend {
public:
    std::vector<pc::WaitView> views;
    void wait(std::int64_t deadline_us, const pc::WaitView& view) override {
        views.push_back(view);
        ScriptedBackend::wait(deadline_us, view);
    }
};

TEST(WaitView, EveryWaitOfAPauseSeesTheKeyTheWaitBeforeDelivered) {
    ViewLog backend;
    backend.key(0x1E61, 1000).key(0x3062, 2000);
    pc::HostedMachine host(backend);
    pc::delay(5);
    ASSERT_GE(backend.views.size(), 3u);
    EXPECT_FALSE(backend.views[0].keys_waiting);
    EXPECT_TRUE(backend.views[1].keys_waiting) << "the first key came during the pause";
    EXPECT_EQ(pc::pop_key(), 0x1E61);
    EXPECT_EQ(pc::pop_key(), 0x3062);
}

}  // namespace

// The machine's side of the backend door: what a backend hands the sink
// lands in the devices.
#include "platform/machine_events.h"

#include <gtest/gtest.h>

#include "platform/keyboard/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse/mouse_input.h"

namespace {

pc::EventSink& sink() { return pc::machine_events(); }

TEST(MachineEvents, KeyWordsBeyondAFullBufferWaitBehindItInOrder) {
    // The key words count up from 0x1E61, so each is different and a lost or swapped one shows.
    // Ten more than the buffer holds are sent, and none may be refused.
    for (std::size_t i = 0; i < pc::kKeyBufferSize + 10; ++i)
        ASSERT_TRUE(sink().key(static_cast<std::uint16_t>(0x1E61 + i))) << i;
    EXPECT_EQ(pc::keyboard_state().keys.in_buffer(), pc::kKeyBufferSize);
    EXPECT_EQ(pc::keyboard_state().keys.waiting(), 10u);
    for (std::size_t i = 0; i < pc::kKeyBufferSize + 10; ++i) EXPECT_EQ(pc::pop_key(), 0x1E61 + i) << i;
    EXPECT_EQ(pc::pop_key(), std::nullopt);
}

TEST(MachineEvents, ShiftStateIsTheFlagByteAndSaysWhetherItChanged) {
    EXPECT_FALSE(sink().shift_state(0)) << "the power-on byte is 0";
    EXPECT_TRUE(sink().shift_state(pc::kLeftShift | pc::kNumLock));
    EXPECT_EQ(pc::keyboard_flags(), pc::kLeftShift | pc::kNumLock);
    EXPECT_FALSE(sink().shift_state(pc::kLeftShift | pc::kNumLock));
    // A byte the program set itself (Caps Lock through the toolkit) counts as held.
    pc::keyboard_flags() |= pc::kCapsLock;
    // The byte is the same as in the last report, yet the answer is true: it is compared with the
    // flags as they stand now, Caps Lock included. The report then replaces the whole byte, so
    // Caps Lock is gone.
    EXPECT_TRUE(sink().shift_state(pc::kLeftShift | pc::kNumLock));
    EXPECT_EQ(pc::keyboard_flags(), pc::kLeftShift | pc::kNumLock);
}

TEST(MachineEvents, MouseReportsAreClampedIntoTheDriverState) {
    // The fields are row, column, x, y and buttons. Each position is out of range on purpose:
    // three past the far edge, y below 0.
    sink().mouse({30, 90, 700, -5, pc::kMouseLeft | 0x80});
    const pc::MouseState& m = pc::machine().mouse;
    EXPECT_TRUE(m.present);
    EXPECT_EQ(m.row, pc::kRows - 1);
    EXPECT_EQ(m.col, pc::kCols - 1);
    EXPECT_EQ(m.x_px, pc::kGraphicsWidth - 1);
    EXPECT_EQ(m.y_px, 0);
    EXPECT_EQ(m.buttons, pc::kMouseLeft) << "bits beyond the three buttons are dropped";
    // The left button went down and no status call has fetched it yet.
    EXPECT_FALSE(pc::mouse_status_read());
}

TEST(MachineEvents, ClosedEndsTheProgramWithItsCode) {
    try {
        // closed() must leave by throwing. A plain return reaches ADD_FAILURE, and an exception of
        // another type passes the handler and fails the test as well.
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
    // Peeking leaves the key in the queue, so this shows it was neither dropped nor replaced.
    EXPECT_EQ(pc::peek_key(), 0x1E61);
    EXPECT_EQ(pc::machine().screen.cells[0], 'Q');
}

}  // namespace

// One machine owns every device: a reset gives each its power-on state, and
// every test starts on a fresh machine whatever the test before it did.
#include "platform/machine.h"

#include <gtest/gtest.h>

#include "platform/bios/bios.h"
#include "platform/console/console.h"
#include "platform/keyboard/keyboard.h"
#include "platform/video/screen_memory.h"

namespace {

void serve(const pc::REGS&, pc::REGS& out) { out.x.ax = 0xBEEF; }

// Changes something in every device, through the services where there are some.
void dirty_every_device() {
    pc::Machine& m = pc::machine();
    m.screen.cells[0] = 'X';
    m.screen.cursor = {5, 6, pc::CursorShape::Hidden};
    m.screen.window = {2, 3, 40, 20};
    m.screen.text_attr = 0x4E;
    m.console.pending_scan_code = 0x3B;
    m.console.tone_hz = 440;
    m.waiting.last_pause_end = 12345;
    m.waiting.polling = {3, 777};
    pc::push_key(0x1E61);
    pc::keyboard_flags() = pc::kCapsLock;
    pc::set_interrupt_handler(0x60, serve);
    m.mouse = {true, 3, 4, 30, 40, pc::kMouseLeft, true};
    m.graphics.active = true;
    m.graphics.pixels.assign(pc::kGraphicsWidth * pc::kGraphicsHeight, 9);
    m.printer.pending = "page";
}

void expect_power_on_state() {
    const pc::Machine& m = pc::machine();
    EXPECT_EQ(m.screen.cells, pc::blank_cells());
    EXPECT_EQ(m.screen.cursor, pc::Cursor{});
    EXPECT_EQ(m.screen.window.left, 1);
    EXPECT_EQ(m.screen.window.top, 1);
    EXPECT_EQ(m.screen.window.right, pc::kCols);
    EXPECT_EQ(m.screen.window.bottom, pc::kRows);
    EXPECT_EQ(m.screen.text_attr, pc::kDefaultAttr);
    EXPECT_EQ(m.console.pending_scan_code, 0);
    EXPECT_EQ(m.console.tone_hz, 0);
    EXPECT_EQ(m.waiting.last_pause_end, INT64_MIN);
    EXPECT_EQ(m.waiting.polling.polls_in_frame, 0);
    EXPECT_FALSE(pc::key_waiting());
    EXPECT_EQ(pc::keyboard_flags(), 0);
    pc::REGS in{}, out{};
    in.x.ax = 0x1234;
    EXPECT_EQ(pc::int86(0x60, &in, &out), 0x1234) << "the interrupt handler went with the reset";
    EXPECT_FALSE(m.mouse.present);
    EXPECT_FALSE(m.mouse.pointer_shown);
    EXPECT_EQ(m.mouse.buttons, 0);
    EXPECT_FALSE(m.graphics.active);
    EXPECT_TRUE(m.graphics.pixels.empty());
    EXPECT_TRUE(m.printer.pending.empty());
}

TEST(Machine, AResetGivesEveryDeviceItsPowerOnState) {
    dirty_every_device();
    pc::reset_machine();
    expect_power_on_state();
}

// These two run in this order in one run of the test binary: the second
// finds none of what the first left behind.
TEST(EveryTest, LeavesTheMachineAsItLikes) {
    dirty_every_device();
    EXPECT_TRUE(pc::key_waiting());
}

TEST(EveryTest, StartsOnAFreshMachine) { expect_power_on_state(); }

}  // namespace

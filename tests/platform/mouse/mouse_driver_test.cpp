// The mouse driver through int86: reset and status, pointer visibility,
// position and buttons in driver units, ranges, the pointer's shape, and the
// pointer drawn over a frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/far_pointer.h"
#include "platform/console/console.h"
#include "platform/machine.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/mouse/mouse_input.h"
#include "platform/mouse/pointer_overlay.h"
#include "tests/support/session.h"

namespace {

class MouseDriverTest : public ::testing::Test {
protected:
    // Set before any test makes call(0), because the reset asks the backend whether there is a
    // mouse.
    void SetUp() override { session.backend().set_has_mouse(true); }

    // ax picks the driver's function: 0 resets, 1 shows and 2 hides the pointer, 3 reads the
    // status, 4 sets the position, 7 and 8 set the column and row ranges, 9 sets the shape.
    static pc::REGS call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
        pc::REGS in{}, out{};
        in.x.ax = ax;
        in.x.bx = bx;
        in.x.cx = cx;
        in.x.dx = dx;
        pc::int86(0x33, &in, &out);
        return out;
    }
    // Fills in the pixel position that belongs to the cell, as the driver reads cells in text mode
    // and pixels in graphics mode. A row is 19.2 pixels high, so the multiplication comes first:
    // row 3 gives 3 * 480 / 25 = 57.
    static void report(int row, int col, std::uint8_t buttons = 0) {
        pc::report_mouse({row, col, col * 8, row * 480 / 25, buttons});
    }
    // The other way round, from a pixel to its cell: 637, 470 lies in column 79, row 24.
    static void report_px(int x, int y, std::uint8_t buttons = 0) {
        pc::report_mouse({y * 25 / 480, x / 8, x, y, buttons});
    }
    // Sets the device state directly, without a mode change through the services. The pixels must
    // be given their full size, since the pointer is drawn into them.
    static void graphics_on() {
        pc::machine().graphics.active = true;
        pc::machine().graphics.pixels.assign(pc::kGraphicsWidth * pc::kGraphicsHeight, 0);
    }

    test::Session session;  // a fresh machine
};

TEST_F(MouseDriverTest, ResetTellsWhetherTheBackendHasAMouse) {
    pc::REGS out = call(0);
    EXPECT_EQ(out.x.ax, 0xFFFF);
    EXPECT_EQ(out.x.bx, 3);
    EXPECT_TRUE(pc::machine().mouse.installed);

    // The answer is asked for anew at each reset, so losing the mouse shows only after the next
    // call(0).
    session.backend().set_has_mouse(false);
    out = call(0);
    EXPECT_EQ(out.x.ax, 0);
    EXPECT_FALSE(pc::machine().mouse.installed);
    call(1);
    EXPECT_FALSE(pc::mouse_pointer_view().shown) << "no pointer without a mouse";
}

TEST_F(MouseDriverTest, StatusGivesButtonsAndPositionInDriverUnits) {
    call(0);
    // In text mode a cell counts as 8 units both ways, so row 3, column 10 reads as cx 80, dx 24.
    // The buttons are bits, left 1, right 2 and middle 4, so left with middle is 5. Row 30, column
    // 100 is held at 24 and 79, which gives 192 and 632.
    struct Case {
        int row, col;
        std::uint8_t buttons;
        std::uint16_t bx, cx, dx;
    } cases[] = {
        {3, 10, 0, 0, 80, 24},
        {0, 0, pc::kMouseLeft, 1, 0, 0},
        {24, 79, pc::kMouseRight, 2, 632, 192},
        {12, 40, pc::kMouseLeft | pc::kMouseMiddle, 5, 320, 96},
        {30, 100, 0, 0, 632, 192},  // reports past the edge are clamped
    };
    for (const Case& c : cases) {
        report(c.row, c.col, c.buttons);
        const pc::REGS out = call(3);
        EXPECT_EQ(out.x.bx, c.bx) << c.row << "," << c.col;
        EXPECT_EQ(out.x.cx, c.cx) << c.row << "," << c.col;
        EXPECT_EQ(out.x.dx, c.dx) << c.row << "," << c.col;
    }
}

TEST_F(MouseDriverTest, GraphicsModeCountsPixels) {
    // Comes before the reset, because the reset picks the ranges for the mode it finds.
    graphics_on();
    const pc::REGS reset = call(0);
    EXPECT_EQ(reset.x.ax, 0xFFFF);
    report_px(637, 470);
    pc::REGS out = call(3);
    EXPECT_EQ(out.x.cx, 637);
    EXPECT_EQ(out.x.dx, 470) << "a reset in graphics mode gives the whole 480 rows";
}

TEST_F(MouseDriverTest, RangesClampThePosition) {
    call(0);
    // The limits go in cx and dx, in driver units. The cell 24, 79 would read 632, 192 and is held
    // at 160, 40, while 3, 15 lies inside and passes as 120, 24.
    call(7, 0, 80, 160);  // columns 10..20
    call(8, 0, 40, 16);   // rows 2..5, given the wrong way round
    struct Case {
        int row, col;
        std::uint16_t cx, dx;
    } cases[] = {{0, 0, 80, 16}, {24, 79, 160, 40}, {3, 15, 120, 24}};
    for (const Case& c : cases) {
        report(c.row, c.col);
        const pc::REGS out = call(3);
        EXPECT_EQ(out.x.cx, c.cx) << c.row << "," << c.col;
        EXPECT_EQ(out.x.dx, c.dx) << c.row << "," << c.col;
    }
    call(0);
    report(24, 79);
    EXPECT_EQ(call(3).x.cx, 632) << "a reset gives the whole screen back";
}

TEST_F(MouseDriverTest, SetPositionHoldsUntilTheMouseMoves) {
    call(0);
    report(5, 5);
    // 200 is exactly column 25, but 100 falls inside row 12 and is read back as 12 * 8 = 96.
    call(4, 0, 200, 100);
    pc::REGS out = call(3);
    EXPECT_EQ(out.x.cx, 200);
    EXPECT_EQ(out.x.dx, 96) << "text mode reports whole cells";
    report(5, 5, pc::kMouseLeft);  // a button, no movement
    EXPECT_EQ(call(3).x.cx, 200);
    // Only the row changes, yet both axes go back to the mouse: column 5 gives 40 and row 6 gives
    // 48.
    report(6, 5);
    out = call(3);
    EXPECT_EQ(out.x.cx, 40);
    EXPECT_EQ(out.x.dx, 48);
}

TEST_F(MouseDriverTest, ShowAndHideNestAsOnThePc) {
    call(0);
    EXPECT_FALSE(pc::mouse_pointer_view().shown) << "hidden after a reset";
    call(1);
    EXPECT_TRUE(pc::mouse_pointer_view().shown);
    // It acts like a counter that shows the pointer at 0 and goes no higher. From the reset at -1,
    // the two shows give 0 and 0, the two hides -1 and -2, and the next two shows -1 and 0.
    call(1);  // a second show does not need a second hide
    call(2);
    EXPECT_FALSE(pc::mouse_pointer_view().shown);
    call(2);
    call(1);
    EXPECT_FALSE(pc::mouse_pointer_view().shown) << "two hides need two shows";
    call(1);
    EXPECT_TRUE(pc::mouse_pointer_view().shown);
    call(0);
    EXPECT_FALSE(pc::mouse_pointer_view().shown) << "a reset hides it";
}

TEST_F(MouseDriverTest, TextPointerInvertsTheCellInTheFrameOnly) {
    call(0);
    call(1);
    report(3, 10);
    pc::screen().cells[pc::cell_offset(3, 10)] = 'X';
    pc::screen().cells[pc::cell_offset(3, 10) + 1] = 0x1E;  // yellow on blue
    // A copy, so that drawing the pointer can be told apart from a change to screen memory.
    pc::ScreenCells frame = pc::screen().cells;
    pc::draw_text_pointer(frame, pc::mouse_pointer_view());
    EXPECT_EQ(pc::char_at(frame, 3, 10), 'X');
    // The two halves of the byte change places and the top bit of each is cleared: 0x1E becomes
    // 0xE1, then 0x61.
    EXPECT_EQ(pc::attr_at(frame, 3, 10), 0x61) << "blue on brown";
    EXPECT_EQ(pc::attr_at(pc::screen().cells, 3, 10), 0x1E) << "screen memory keeps its byte";
    // With the one changed byte put back, the comparison covers every other cell of the frame.
    frame[pc::cell_offset(3, 10) + 1] = 0x1E;
    EXPECT_EQ(frame, pc::screen().cells) << "only the cell under the pointer changes";

    EXPECT_EQ(pc::pointer_attr(0x07), 0x70);
    EXPECT_EQ(pc::pointer_attr(0x70), 0x07);
    EXPECT_EQ(pc::pointer_attr(0x8F), 0x70) << "blink and bright dropped";
}

TEST_F(MouseDriverTest, ShapeFromTheMaskTableIsDrawnAtTheHotSpot) {
    graphics_on();
    call(0);
    call(1);
    // Rows 0..3: transparent except the first two pixels, which are white
    // (0/1) and inverted (1/1); rows 4..15 black in their left byte.
    std::uint16_t table[pc::kPointerMaskWords];
    // The table is 16 words of the first mask and then 16 of the second, the highest bit being the
    // leftmost pixel. In row 0, 0x7FFF and 0xC000 give the bit pairs 0/1, 1/1 and then 1/0 for the
    // rest.
    for (int r = 0; r < 16; ++r) {
        table[r] = r < 4 ? 0x7FFF : 0x00FF;
        table[16 + r] = r < 4 ? 0xC000 : 0x0000;
    }
    pc::REGS in{}, out{};
    pc::SREGS segs{};
    in.x.ax = 9;
    in.x.bx = 1;  // hot spot one pixel right of the top-left
    in.x.cx = 0;
    // The driver gets the table as a far pointer, offset in dx and segment in es, which is why
    // int86x with its segment registers is used here.
    in.x.dx = pc::FP_OFF(table);
    segs.es = pc::FP_SEG(table);
    pc::int86x(0x33, &in, &out, &segs);

    // With the hot spot at 1, 0, a pointer at x 101 puts the shape's left column at 100, so it
    // covers x 100 to 115 and y 50 to 65.
    report_px(101, 50);
    std::vector<std::uint8_t> pixels(pc::kGraphicsWidth * pc::kGraphicsHeight, 9);
    pc::draw_graphics_pointer(pixels, pc::mouse_pointer_view(), pc::machine().mouse.shape);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * pc::kGraphicsWidth + x]; };
    EXPECT_EQ(at(100, 50), 15) << "0/1 is white";
    EXPECT_EQ(at(101, 50), 9 ^ 15) << "1/1 inverts";
    EXPECT_EQ(at(102, 50), 9) << "1/0 keeps the screen";
    EXPECT_EQ(at(100, 54), 0) << "0/0 is black";
    EXPECT_EQ(at(108, 54), 9);
    EXPECT_EQ(at(99, 50), 9) << "nothing left of the shape";
    EXPECT_EQ(at(100, 66), 9) << "nothing below it";

    // At the corner the shape is clipped, not written out of bounds.
    report_px(639, 479);
    pc::draw_graphics_pointer(pixels, pc::mouse_pointer_view(), pc::machine().mouse.shape);
    // The left column lands on 638 and the first row on 479, so only two pixels of the shape are
    // on the screen. This is the white one.
    EXPECT_EQ(at(638, 479), 15);

    // An address the driver was never given changes nothing.
    in.x.bx = 5;
    // The offset is still the table's, but with this segment the pair no longer points to it. The
    // hot spot of 5 would show if the call had been accepted.
    segs.es = 0x0040;
    pc::int86x(0x33, &in, &out, &segs);
    EXPECT_EQ(pc::machine().mouse.shape.hot_x, 1);
}

TEST_F(MouseDriverTest, FramesShowThePointerAndScreenMemoryNeverHoldsIt) {
    call(0);
    report(3, 10);
    pc::screen().cells[pc::cell_offset(3, 10) + 1] = 0x1E;
    pc::delay(1);  // hidden: the frame shows the cell as it is
    call(1);
    pc::delay(1);
    const auto& frames = session.backend().frames();
    // Each delay has given one frame. The check must stop the test, as the frames are indexed
    // next.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(pc::attr_at(frames[0].cells, 3, 10), 0x1E);
    EXPECT_EQ(pc::attr_at(frames[1].cells, 3, 10), 0x61);
    EXPECT_TRUE(frames[1].pointer.shown);
    EXPECT_EQ(pc::attr_at(pc::screen().cells, 3, 10), 0x1E) << "put back after the frame";

    graphics_on();
    pc::machine().graphics.pixels.assign(pc::kGraphicsWidth * pc::kGraphicsHeight, 9);
    // The pointer is now at x 200, y 100, and the pixels below are indexed as y times the width
    // plus x.
    report_px(200, 100);
    pc::delay(1);
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_NE(frames[2].pixels, nullptr);
    const auto& shown = *frames[2].pixels;
    EXPECT_EQ(shown[100 * pc::kGraphicsWidth + 200], 0) << "the arrow's black tip";
    EXPECT_EQ(shown[105 * pc::kGraphicsWidth + 202], 15) << "its white inside";
    for (std::uint8_t p : pc::machine().graphics.pixels) ASSERT_EQ(p, 9) << "the pixels are put back";
}

TEST_F(MouseDriverTest, AStatusLoopIsPacedLikeTheKeyboardPoll) {
    call(0);
    // The press is set for 200000 microseconds on the scripted clock. The loop below ends only if
    // the status calls themselves move that clock on.
    session.backend().mouse({5, 5, 40, 96, pc::kMouseLeft}, 200000);
    int polls = 0;
    while (call(3).x.bx == 0) ++polls;
    EXPECT_GE(session.backend().now_us(), 200000);
    EXPECT_LT(session.backend().now_us(), 200000 + 10000) << "seen within a frame";
    EXPECT_LT(polls, 200) << "polls wait out their frames";
}

TEST_F(MouseDriverTest, AChangeOfButtonsIsUnreadUntilTheStatusCall) {
    call(0);
    EXPECT_TRUE(pc::mouse_status_read());
    report(1, 1);
    EXPECT_TRUE(pc::mouse_status_read()) << "a movement alone needs no reading";
    report(1, 1, pc::kMouseLeft);
    EXPECT_FALSE(pc::mouse_status_read());
    // Setting the position also goes through the driver, but it does not fetch the buttons, so the
    // press stays unread.
    call(4, 0, 8, 8);
    EXPECT_FALSE(pc::mouse_status_read()) << "only the status call reads it";
    EXPECT_EQ(call(3).x.bx, 1);
    EXPECT_TRUE(pc::mouse_status_read());
}

}  // namespace

namespace {

// The pointer drawn into a graphics frame changes the pixels under it twice:
// drawn for the frame, put back after it. Both are marked, or a backend that
// looks only at what was drawn would keep the pointer where it no longer is.
TEST_F(MouseDriverTest, ThePointerDrawnIntoAGraphicsFrameIsMarkedAsChangedAndPutBackSo) {
    call(0);
    call(1);
    graphics_on();
    report_px(200, 100);
    // Marks left by the setup are wiped, so whatever is marked after the delay comes from that one
    // frame.
    pc::machine().graphics.changed = pc::PixelBox{};
    pc::machine().graphics.changed_rows.clear();
    pc::delay(1);
    const pc::PointerShape& shape = pc::machine().mouse.shape;
    const int left = 200 - shape.hot_x, top = 100 - shape.hot_y;
    // The shape is 16 by 16 and the box includes both its edges, hence 15 and not 16. The hot spot
    // is read from the shape, so the test holds for other default shapes too.
    EXPECT_EQ(pc::machine().graphics.changed, (pc::PixelBox{left, top, left + 15, top + 15}))
        << "put back after the frame: the next frame shows what is under it";
    // Row by row too, so that a hold looking at the rows sees it.
    const pc::ChangedRows& rows = pc::machine().graphics.changed_rows;
    EXPECT_EQ(rows.box, pc::machine().graphics.changed);
    // The rows are indexed by screen line, and x0 and x1 are both inside the changed part, as in
    // the box.
    for (int y = top; y <= top + 15; ++y) {
        EXPECT_EQ(rows.rows[static_cast<std::size_t>(y)].x0, left) << y;
        EXPECT_EQ(rows.rows[static_cast<std::size_t>(y)].x1, left + 15) << y;
    }
    // At the right edge only the part on the screen counts.
    report_px(639, 100);
    pc::machine().graphics.changed = pc::PixelBox{};
    pc::delay(1);
    // The right side stops at 639, the last column. The pointer is still at y 100, so top is
    // unchanged.
    EXPECT_EQ(pc::machine().graphics.changed, (pc::PixelBox{639 - shape.hot_x, top, 639, top + 15}));
}

}  // namespace

// BIOS services over a register block: video (10h), keyboard (16h), and
// handlers that other drivers register.
#include "platform/bios/bios.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"
#include "platform/video/screen_memory.h"
#include "tests/support/session.h"

namespace {

using test::Session;

// Every test starts with a new Session and a screen whose rows can be told apart by letter and
// attribute, so a row that moved can be traced to where it came from. Tests fill a register block
// with video or scroll, pass it to pc::int86 through call, and check the returned registers or the
// screen state.
class BiosTest : public ::testing::Test {
protected:
    // Row r holds the letter 'A' + r in attribute 0x20 + r.
    void SetUp() override {
        for (int r = 0; r < pc::kRows; ++r)
            for (int c = 0; c < pc::kCols; ++c) {
                // A cell is a character byte followed by its attribute byte. Row 24 ends up as 'Y'
                // in 0x38.
                pc::screen().cells[pc::cell_offset(r, c)] = static_cast<std::uint8_t>('A' + r);
                pc::screen().cells[pc::cell_offset(r, c) + 1] = static_cast<std::uint8_t>(0x20 + r);
            }
    }
    static pc::REGS video(std::uint8_t ah, std::uint8_t al = 0) {
        pc::REGS r{};
        r.h.ah = ah;
        r.h.al = al;
        return r;
    }
    // The output block starts at zero, so a non-zero register in the result was put there by int86
    // and not by the test.
    static pc::REGS call(int intno, const pc::REGS& in) {
        pc::REGS out{};
        pc::int86(intno, &in, &out);
        return out;
    }
    // CH and CL carry the top left corner, DH and DL the bottom right one, and both corners belong
    // to the rectangle. AL is the line count and BH the attribute for freed rows.
    static pc::REGS scroll(std::uint8_t ah, std::uint8_t lines, std::uint8_t attr, int top, int left,
                           int bottom, int right) {
        pc::REGS r = video(ah, lines);
        r.h.bh = attr;
        r.h.ch = static_cast<std::uint8_t>(top);
        r.h.cl = static_cast<std::uint8_t>(left);
        r.h.dh = static_cast<std::uint8_t>(bottom);
        r.h.dl = static_cast<std::uint8_t>(right);
        return call(0x10, r);
    }
    Session session;
};

// The tests below write AH and AL separately but often read AX whole, so they rely on this
// overlap.
TEST_F(BiosTest, ByteRegistersAreTheHalvesOfTheWordRegisters) {
    pc::REGS r{};
    r.x.ax = 0x1234;
    r.x.dx = 0xABCD;
    EXPECT_EQ(r.h.ah, 0x12);
    EXPECT_EQ(r.h.al, 0x34);
    EXPECT_EQ(r.h.dh, 0xAB);
    EXPECT_EQ(r.h.dl, 0xCD);
}

TEST_F(BiosTest, SetAndReadTheCursorOnPage0) {
    pc::REGS in = video(0x02);
    in.h.dh = 17;
    in.h.dl = 63;
    call(0x10, in);
    // The position is checked in screen memory as well as through service 03h; a swap of row and
    // column made by both services would cancel out in the registers alone.
    EXPECT_EQ(session.cursor().row, 17);
    EXPECT_EQ(session.cursor().col, 63);
    const pc::REGS out = call(0x10, video(0x03));
    EXPECT_EQ(out.h.dh, 17);
    EXPECT_EQ(out.h.dl, 63);
}

TEST_F(BiosTest, SettingTheCursorOffTheScreenIsIgnored) {
    pc::screen().cursor.row = 4;
    pc::screen().cursor.col = 5;
    // Row 25 and column 80 are the first values past each edge, and the last pair breaks both
    // limits. A bad half must reject the whole request: for (25, 0) the valid column 0 must not be
    // stored either.
    for (auto [row, col] : {std::pair{25, 0}, std::pair{0, 80}, std::pair{255, 255}}) {
        pc::REGS in = video(0x02);
        in.h.dh = static_cast<std::uint8_t>(row);
        in.h.dl = static_cast<std::uint8_t>(col);
        call(0x10, in);
    }
    EXPECT_EQ(session.cursor().row, 4);
    EXPECT_EQ(session.cursor().col, 5);
}

TEST_F(BiosTest, CursorShapeServiceHidesAndRestoresTheCursor) {
    pc::REGS hide = video(0x01);
    hide.x.cx = 0x2000;
    call(0x10, hide);
    EXPECT_EQ(session.cursor().shape, pc::CursorShape::Hidden);
    EXPECT_EQ(call(0x10, video(0x03)).x.cx, 0x2000);
    pc::REGS normal = video(0x01);
    normal.x.cx = 0x0607;
    call(0x10, normal);
    EXPECT_EQ(session.cursor().shape, pc::CursorShape::Normal);
    EXPECT_EQ(call(0x10, video(0x03)).x.cx, 0x0607);
}

TEST_F(BiosTest, ScrollUpMovesTheRowsOfTheRectangleAndBlanksTheFreedOnesInBH) {
    scroll(0x06, 2, 0x4F, 5, 10, 9, 20);
    for (int r = 0; r < pc::kRows; ++r)
        for (int c = 0; c < pc::kCols; ++c) {
            const bool inside = r >= 5 && r <= 9 && c >= 10 && c <= 20;
            int from = r;
            // With two lines, row 5 shows old row 7 and row 7 shows old row 9. Rows 8 and 9 would
            // need rows 10 and 11, below the rectangle, so they are blanked. Outside the rectangle
            // from stays r, which proves those cells were left alone.
            if (inside) from = r + 2;
            if (inside && from > 9) {
                EXPECT_EQ(session.ch(r, c), ' ') << r << "," << c;
                EXPECT_EQ(session.attr(r, c), 0x4F) << r << "," << c;
            } else {
                EXPECT_EQ(session.ch(r, c), 'A' + from) << r << "," << c;
                EXPECT_EQ(session.attr(r, c), 0x20 + from) << r << "," << c;
            }
        }
}

TEST_F(BiosTest, ScrollDownMovesRowsTheOtherWay) {
    scroll(0x07, 1, 0x07, 0, 0, 24, 79);
    EXPECT_EQ(session.row_text(0), std::string(80, ' '));
    EXPECT_EQ(session.ch(1, 0), 'A');
    // Row 24 must hold old row 23, 'X'. Copying from the top down in place would smear row 0's 'A'
    // over the whole screen.
    EXPECT_EQ(session.ch(24, 79), 'A' + 23);
    EXPECT_EQ(session.attr(24, 79), 0x20 + 23);
}

class ScrollBlank : public BiosTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScrollBlank, ZeroLinesOrMoreThanTheHeightBlanksTheWholeRectangle) {
    pc::screen().cursor.row = 3;
    pc::screen().cursor.col = 3;
    scroll(0x06, static_cast<std::uint8_t>(GetParam()), 0x07, 0, 0, 24, 79);
    for (int r = 0; r < pc::kRows; ++r)
        for (int c = 0; c < pc::kCols; ++c) {
            ASSERT_EQ(session.ch(r, c), ' ');
            ASSERT_EQ(session.attr(r, c), 0x07);
        }
    EXPECT_EQ(session.cursor().row, 3);  // the cursor is not touched
    EXPECT_EQ(session.cursor().col, 3);
}

// 0 is the special request to clear, 25 equals the height, 26 is one more, and 255 is the most AL
// can hold.
INSTANTIATE_TEST_SUITE_P(Lines, ScrollBlank, ::testing::Values(0, 25, 26, 255));

TEST_F(BiosTest, ScrollWithCornersPastTheScreenStaysOnTheScreen) {
    scroll(0x06, 1, 0x70, 23, 70, 200, 250);  // clipped to rows 23..24, columns 70..79
    EXPECT_EQ(session.ch(23, 70), 'A' + 24);
    EXPECT_EQ(session.ch(24, 79), ' ');
    EXPECT_EQ(session.attr(24, 79), 0x70);
    // Column 69 is just left of the rectangle and keeps 'X', while column 70 beside it now shows
    // 'Y' from row 24.
    EXPECT_EQ(session.ch(23, 69), 'A' + 23);
}

TEST_F(BiosTest, KeyboardService0WaitsForAndRemovesTheKeyWord) {
    // The first key is ready at once. F1 is stamped two seconds in, so the second call has to
    // wait, and the clock must then read exactly that stamp.
    session.keys().key(0x1E61).key(pc::key::F1, 2'000'000);
    pc::REGS a{}, b{};
    session.run([&] {
        a = call(0x16, pc::REGS{});
        b = call(0x16, pc::REGS{});
    });
    EXPECT_EQ(a.x.ax, 0x1E61);
    EXPECT_EQ(a.h.ah, 0x1E);
    EXPECT_EQ(a.h.al, 0x61);
    EXPECT_EQ(b.x.ax, 0x3B00);
    EXPECT_EQ(session.backend().now_us(), 2'000'000);
    EXPECT_FALSE(pc::key_waiting());
}

TEST_F(BiosTest, KeyboardService1PeeksWithTheZeroFlag) {
    constexpr std::uint16_t kZeroFlag = 0x40;
    // With no key in the buffer the service must return at once, so this call needs no session.run
    // around it.
    pc::REGS none = call(0x16, video(0x01));
    EXPECT_TRUE(none.x.flags & kZeroFlag);
    session.keys().key(pc::key::Esc);
    pc::REGS some = call(0x16, video(0x01));
    EXPECT_FALSE(some.x.flags & kZeroFlag);
    EXPECT_EQ(some.x.ax, pc::key::Esc);
    EXPECT_TRUE(pc::key_waiting());  // still there
}

TEST_F(BiosTest, KeyboardService2GivesTheShiftState) {
    pc::keyboard_flags() = pc::kCapsLock | pc::kCtrl;
    // Caps Lock is 0x40 and Ctrl is 0x04, which together give 0x44.
    EXPECT_EQ(call(0x16, video(0x02)).h.al, 0x44);
}

TEST_F(BiosTest, Int86ReturnsAXAndMayUseOneBlockForInAndOut) {
    pc::screen().cursor.row = 9;
    pc::screen().cursor.col = 2;
    pc::REGS r = video(0x03);
    r.x.si = 0x5555;
    // Input and output are the same block here, so results must not overwrite a register before
    // the service has read it.
    pc::int86(0x10, &r, &r);
    EXPECT_EQ(r.h.dh, 9);
    EXPECT_EQ(r.h.dl, 2);
    EXPECT_EQ(r.x.si, 0x5555);  // registers the service does not set come back as they went in
    session.keys().key(0x1C0D);
    int ax = 0;
    session.run([&] {
        pc::REGS k{};
        ax = pc::int86(0x16, &k, &k);
    });
    EXPECT_EQ(ax, 0x1C0D);
}

TEST_F(BiosTest, AnInterruptNobodyServesLeavesTheRegistersAsTheyWere) {
    pc::REGS in{};
    in.x.ax = 0x1234;
    in.x.bx = 0x5678;
    pc::REGS out{};
    EXPECT_EQ(pc::int86(0x21, &in, &out), 0x1234);
    EXPECT_EQ(out.x.bx, 0x5678);
    // Numbers outside 0 to 255 have no interrupt vector and must behave like an unserved one.
    EXPECT_EQ(pc::int86(-1, &in, &out), 0x1234);
    EXPECT_EQ(pc::int86(300, &in, &out), 0x1234);
}

TEST_F(BiosTest, ARegisteredHandlerServesItsInterrupt) {
    pc::set_interrupt_handler(0x60, [](const pc::REGS& in, pc::REGS& out) {
        out.x.bx = static_cast<std::uint16_t>(in.x.ax + 1);
        out.x.ax = 0xFFFF;
    });
    pc::REGS in{};
    in.x.ax = 41;
    pc::REGS out{};
    // AX comes back as 65535 and not as -1: the word is widened without its sign.
    EXPECT_EQ(pc::int86(0x60, &in, &out), 0xFFFF);
    EXPECT_EQ(out.x.bx, 42);
}

}  // namespace

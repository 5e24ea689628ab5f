// The window's pixels: crisp whole-number scaling, black bars, and repaints
// that touch only what changed.
#include "platform/window/screen_painter.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/graphics/graphics_state.h"
#include "platform/window/pixel_scaler.h"
#include "platform/window/text_renderer.h"

namespace {

using pc::HeldFrame;
using pc::win::MappedPalette;
using pc::win::Rect;
using pc::win::ScreenPainter;
using pc::win::Size;
using pc::win::Target;

// Window colours that name the palette index they stand for.
MappedPalette index_colours() {
    // Index i becomes 0x100 + i, so a window pixel of 0x10E shows that palette index 14 was drawn
    // there.
    MappedPalette p{};
    for (std::uint32_t i = 0; i < p.size(); ++i) p[i] = 0x100 + i;
    return p;
}
// Differs from the mapped colours 0x100 to 0x10F and from the 0xDEAD of an unpainted window, so a
// bar can be told from both.
constexpr std::uint32_t kBar = 0xBAD;

// A window's pixels in memory. They start as 0xDEAD, so a pixel that still reads 0xDEAD was not
// written. The target points into this object's own vector and must not be used after the Window
// is gone.
class Window {
public:
    explicit Window(Size size) : size_(size), pixels_(static_cast<std::size_t>(size.w) * size.h, 0xDEAD) {}
    Target target() { return {pixels_.data(), size_.w, size_}; }
    std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * size_.w + x]; }

private:
    Size size_;
    std::vector<std::uint32_t> pixels_;
};

TEST(PixelScaler, WindowSpansCoverEachScreenPixelWithoutGapOrOverlap) {
    // 700 and 333 are not multiples or whole fractions of 640, so the spans differ in length.
    // Below 640 there are more screen pixels than window pixels, so some spans must be empty, with
    // begin equal to end.
    for (int extent : {640, 1280, 1920, 700, 320, 333}) {
        int expected_begin = 10;
        // Each span must begin where the last one ended, starting at the offset 10. Together with
        // the check after the loop this rules out gaps, overlaps and a missing last pixel.
        for (int v = 0; v < 640; ++v) {
            const pc::win::Span s = pc::win::window_span(v, v + 1, 640, 10, extent);
            EXPECT_EQ(s.begin, expected_begin) << extent << " " << v;
            expected_begin = s.end;
        }
        EXPECT_EQ(expected_begin, 10 + extent) << extent;
    }
}

TEST(PixelScaler, ScalesByAWholeNumberIntoSquareBlocks) {
    // A checkerboard screen, 640x400, drawn 3x.
    std::vector<std::uint8_t> screen(640 * 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) screen[y * 640 + x] = static_cast<std::uint8_t>((x + y) % 2 ? 15 : 1);
    Window w({1920, 1200});
    pc::win::scale_into(screen, {640, 400}, {0, 0, 640, 400}, index_colours(), {0, 0, 1920, 1200}, w.target());
    // The steps 7 and 5 are not multiples of 3, so the samples fall on all nine positions within
    // the 3x3 blocks. ASSERT stops at the first wrong pixel instead of reporting thousands.
    for (int y = 0; y < 1200; y += 7)
        for (int x = 0; x < 1920; x += 5)
            ASSERT_EQ(w.at(x, y), ((x / 3 + y / 3) % 2 ? 0x10F : 0x101)) << x << "," << y;
}

TEST(PixelScaler, FillsOnlyTheBarsOutsideThePlace) {
    Window w({100, 60});
    // The place covers x 20 to 79 and y 10 to 49, so the checks at x 19 and 80 and at y 9 and 50
    // are the first pixels outside it.
    pc::win::fill_outside({20, 10, 60, 40}, kBar, w.target());
    EXPECT_EQ(w.at(0, 0), kBar);
    EXPECT_EQ(w.at(19, 30), kBar);
    EXPECT_EQ(w.at(80, 30), kBar);
    EXPECT_EQ(w.at(50, 9), kBar);
    EXPECT_EQ(w.at(50, 50), kBar);
    EXPECT_EQ(w.at(20, 10), 0xDEADu);
    EXPECT_EQ(w.at(79, 49), 0xDEADu);
}

// Holds one painter and one frame for a test. The painter remembers what it last painted, so the
// tests change frame_ between calls of paint() and compare the rectangles it returns. font_ must
// stay declared before painter_, because members are constructed in that order and the painter is
// given the font.
class Painter : public ::testing::Test {
protected:
    Painter() : painter_(font_) {
        font_.glyphs['#'].fill(0xFF);
        // With the cursor hidden, no cursor cell adds to the rectangles a test expects.
        frame_.cursor.shape = pc::CursorShape::Hidden;
    }
    void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
        // A cell is two bytes, the character and then its attribute.
        frame_.cells[pc::cell_offset(row, col)] = ch;
        frame_.cells[pc::cell_offset(row, col) + 1] = attr;
    }
    std::vector<Rect> paint(Window& w, pc::win::BlinkPhase phase = {}) {
        return painter_.paint(frame_, phase, index_colours(), kBar, w.target());
    }

    pc::win::PcFont font_;
    ScreenPainter painter_;
    HeldFrame frame_;
};

TEST_F(Painter, FirstPaintFillsTheWholeWindowBarsIncluded) {
    Window w({1400, 900});  // 2x, bars of 60 left and right, 50 above and below
    put(0, 0, '#', 0x0E);
    EXPECT_EQ(paint(w), (std::vector<Rect>{{0, 0, 1400, 900}}));
    EXPECT_EQ(painter_.place(), (Rect{60, 50, 1280, 800}));
    EXPECT_EQ(w.at(0, 0), kBar);
    EXPECT_EQ(w.at(59, 50), kBar);
    EXPECT_EQ(w.at(60, 50), 0x10Eu);     // the first cell, yellow, 16x32 window pixels
    EXPECT_EQ(w.at(75, 81), 0x10Eu);
    EXPECT_EQ(w.at(76, 50), 0x100u);     // the next cell: a black space
    EXPECT_EQ(w.at(1339, 849), 0x100u);  // the last screen pixel
    EXPECT_EQ(w.at(1340, 849), kBar);
}

TEST_F(Painter, RepaintTouchesOnlyTheCellsThatChanged) {
    Window w({640, 400});
    paint(w);
    EXPECT_TRUE(paint(w).empty());  // the same frame again: nothing to send
    put(2, 5, '#', 0x0C);
    put(2, 9, '#', 0x0C);
    put(7, 79, '#', 0x0A);
    // Changes in one row are joined into one rectangle, with the unchanged cells between them:
    // columns 5 to 9 of row 2 give x 5*8 = 40, y 2*16 = 32 and width 5*8 = 40. Row 7 gets its own.
    EXPECT_EQ(paint(w), (std::vector<Rect>{{40, 32, 40, 16}, {632, 112, 8, 16}}));
    EXPECT_EQ(w.at(40, 32), 0x10Cu);
    EXPECT_EQ(w.at(639, 127), 0x10Au);
    // A cell rewritten with what it already showed is not a change.
    put(2, 5, '#', 0x0C);
    EXPECT_TRUE(paint(w).empty());
}

TEST_F(Painter, CursorAndBlinkChangesRepaintOnlyTheirCells) {
    Window w({640, 400});
    frame_.cursor = {10, 20, pc::CursorShape::Normal};
    put(3, 3, '#', 0x8F);  // blinking white
    paint(w, {true, true});
    EXPECT_TRUE(painter_.blinks());
    EXPECT_EQ(w.at(160, 160 + 13), 0x107u);  // the underline in the cell's light grey
    // The first flag of the phase is the cursor's and the second the blinking text's. Here the
    // cursor alone changes, at column 20, row 10: x 20*8 = 160, y 10*16 = 160.
    EXPECT_EQ(paint(w, {false, true}), (std::vector<Rect>{{160, 160, 8, 16}}));
    EXPECT_EQ(w.at(160, 160 + 13), 0x100u);
    EXPECT_EQ(paint(w, {false, false}), (std::vector<Rect>{{24, 48, 8, 16}}));
    EXPECT_EQ(w.at(24, 48), 0x100u);
    // Both sources of blinking are removed, the cursor and the attribute's top bit, before
    // blinks() is asked again after a paint.
    frame_.cursor.shape = pc::CursorShape::Hidden;
    put(3, 3, '#', 0x0F);
    paint(w, {false, false});
    EXPECT_FALSE(painter_.blinks());
}

TEST_F(Painter, NewWindowSizeRepaintsEverything) {
    Window small({640, 400});
    paint(small);
    Window big({1280, 800});
    EXPECT_EQ(paint(big), (std::vector<Rect>{{0, 0, 1280, 800}}));
    EXPECT_EQ(big.at(1279, 799), 0x100u);
    // Without this call the second paint of an unchanged frame would return nothing.
    painter_.invalidate();
    EXPECT_EQ(paint(big), (std::vector<Rect>{{0, 0, 1280, 800}}));
}

TEST_F(Painter, GraphicsScreenIsShownAt640x480WithOnlyChangedRowsRepainted) {
    frame_.graphics = true;
    frame_.graphics_pixels.assign(pc::kGraphicsWidth * pc::kGraphicsHeight, 2);
    Window w({1280, 960});
    EXPECT_EQ(paint(w), (std::vector<Rect>{{0, 0, 1280, 960}}));
    EXPECT_EQ(painter_.screen(), (Size{640, 480}));
    EXPECT_EQ(w.at(1279, 959), 0x102u);
    frame_.graphics_pixels[100 * 640 + 7] = 13;
    frame_.graphics_pixels[101 * 640 + 600] = 13;
    frame_.graphics_pixels[300 * 640] = 4;
    // Graphics changes are sent as bands of the full width, however few pixels differ. Rows 100
    // and 101 touch, so at 2x they make one band at y 200, 4 high, while row 300 makes its own, 2
    // high.
    EXPECT_EQ(paint(w), (std::vector<Rect>{{0, 200, 1280, 4}, {0, 600, 1280, 2}}));
    // Screen column 7 covers window columns 14 and 15 at 2x, so 16 must still show the old colour.
    EXPECT_EQ(w.at(14, 200), 0x10Du);
    EXPECT_EQ(w.at(15, 201), 0x10Du);
    EXPECT_EQ(w.at(16, 200), 0x102u);
    // Back to text: the screen's shape changes, so everything is repainted.
    frame_.graphics = false;
    EXPECT_EQ(paint(w), (std::vector<Rect>{{0, 0, 1280, 960}}));
    // The 640x400 text screen still fits at 2x, which leaves (960-800)/2 = 80 lines above and
    // below.
    EXPECT_EQ(painter_.place(), (Rect{0, 80, 1280, 800}));
}

TEST_F(Painter, PointerIsDrawnOverGraphicsAndCellsAndMovesCleanly) {
    frame_.graphics = true;
    frame_.graphics_pixels.assign(pc::kGraphicsWidth * pc::kGraphicsHeight, 1);
    frame_.pointer = {true, 0, 0, 100, 50};
    Window w({640, 480});
    paint(w);
    EXPECT_EQ(w.at(100, 50), 0x100u);  // the arrow's black edge at its tip
    EXPECT_EQ(w.at(101, 53), 0x10Fu);  // white inside
    frame_.pointer = {true, 0, 0, 300, 300};
    const std::vector<Rect> moved = paint(w);
    // The rows the pointer left must be repainted as well as those it now covers, or the old arrow
    // would stay on the screen. The arrow takes 16 rows, 50 to 65 and then 300 to 315.
    EXPECT_EQ(moved, (std::vector<Rect>{{0, 50, 640, 16}, {0, 300, 640, 16}}));
    EXPECT_EQ(w.at(101, 53), 0x101u);  // the old place shows the screen again
    // In text mode the pointer inverts its cell.
    frame_.graphics = false;
    frame_.pointer = {true, 1, 1, 8, 19};
    put(1, 1, ' ', 0x1F);
    Window t({640, 400});
    paint(t);
    EXPECT_EQ(t.at(8, 16), 0x106u);  // 1Fh ^ 77h: brown paper
}

}  // namespace

// The window backend itself on SDL's dummy video driver: a real SDL window
// in memory, its pixels read back.
#include "platform/window/window_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <memory>

#include "platform/runtime/stop_request.h"
#include "platform/video/pc_palette.h"
#include "tests/support/png_reading.h"
#include "tests/support/recording_sink.h"
#include "tests/support/temp_dir.h"

namespace {

using pc::win::Point;
using pc::win::Rect;
using pc::win::Size;

// SDL picks its drivers from the environment when it starts, so each test sets them before it
// makes its window. window_ is declared after dir_ and sink_, so it is destroyed before the sink
// it reports to and the directory it saves into.
class DummyWindow : public ::testing::Test {
protected:
    DummyWindow() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        pc::WindowOptions options;
        options.scale = 2;
        options.screenshot_dir = dir_.path().string();
        window_ = pc::make_window_backend(options);
        window_->connect(sink_);
        // A hidden cursor keeps the blink out of the frames, so a pixel read back does not depend
        // on the moment it was drawn. The blink test turns the cursor on itself.
        cursor_.shape = pc::CursorShape::Hidden;
    }

    // A cell is two bytes, the character and then its attribute. This changes the test's own copy
    // alone; the window has it after the next show().
    void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
        cells_[pc::cell_offset(row, col)] = ch;
        cells_[pc::cell_offset(row, col) + 1] = attr;
    }
    // present() hands the frame over and show_now() draws it at once, without a wait, so that
    // pixel() can read it straight after. With null pixels the cells are shown, otherwise the
    // graphics picture in their place.
    void show(const std::vector<std::uint8_t>* pixels = nullptr) {
        window_->present(pc::FrameView{cells_, cursor_, pixels});
        window_->show_now();
    }
    // Counts in window pixels from the window's corner, so the scale and any black bars are part
    // of x and y.
    std::uint32_t pixel(int x, int y) const { return window_->window_pixel({x, y}); }

    test::TempDir dir_;
    test::RecordingSink sink_;
    std::unique_ptr<pc::WindowBackend> window_;
    pc::ScreenCells cells_ = pc::blank_cells();
    pc::Cursor cursor_{};
};

// The two halves of attribute 0x1E: the low four bits, 14, are the ink and the high four, 1, the
// paper.
const std::uint32_t kBlue = pc::kPalette[1], kYellow = pc::kPalette[14];

TEST_F(DummyWindow, OpensAtTwiceTheTextScreenAndShowsCellsInTheirColours) {
    EXPECT_EQ(window_->window_size(), (Size{1280, 800}));
    put(0, 0, 0xDB, 0x1E);  // yellow full block on blue
    put(0, 1, ' ', 0x1E);   // blue paper
    // The last cell. At 2x it covers x 1264 to 1279 and y 768 to 799, and a full block hides its
    // paper, so the window's last pixel must be the ink of 0x4C, colour 12.
    put(24, 79, 0xDB, 0x4C);
    show();
    EXPECT_EQ(window_->screen_place(), (Rect{0, 0, 1280, 800}));
    EXPECT_EQ(pixel(0, 0), kYellow);
    EXPECT_EQ(pixel(15, 31), kYellow);  // 2x: the cell covers 16x32 window pixels
    EXPECT_EQ(pixel(16, 0), kBlue);
    EXPECT_EQ(pixel(1279, 799), pc::kPalette[12]);
    // 640 / 16 is column 40 and 400 / 32 is row 12, a cell the test left blank.
    EXPECT_EQ(pixel(640, 400), 0u);  // the default black
}

TEST_F(DummyWindow, AResizedWindowLetterboxesTheScreenInBlack) {
    put(0, 0, 0xDB, 0x0F);
    show();
    window_->resize_window({1500, 800});
    window_->wait(window_->now_us(), {});  // takes the resize event
    window_->show_now();
    EXPECT_EQ(window_->window_size(), (Size{1500, 800}));
    // The height allows 2x, which needs 1280 of the 1500 pixels; the 220 left over make two bars
    // of 110.
    EXPECT_EQ(window_->screen_place(), (Rect{110, 0, 1280, 800}));
    EXPECT_EQ(pixel(109, 0), 0u);
    EXPECT_EQ(pixel(110, 0), 0xFFFFFFu);
    // The screen ends at 110 + 1280 = 1390, so this is in the right bar.
    EXPECT_EQ(pixel(1499, 0), 0u);
    // Smaller than the screen: shrunk with its shape kept.
    window_->resize_window({320, 300});
    window_->show_now();
    // 320 / 640 halves the screen to 320x200, and the 100 rows left over are split into 50 above
    // and 50 below.
    EXPECT_EQ(window_->screen_place(), (Rect{0, 50, 320, 200}));
    EXPECT_EQ(pixel(0, 50), 0xFFFFFFu);
    EXPECT_EQ(pixel(0, 49), 0u);
}

TEST_F(DummyWindow, FullScreenFillsTheDisplayLetterboxedAndTogglesBack) {
    put(0, 0, 0xDB, 0x0F);
    show();
    window_->toggle_full_screen();
    // The new size reaches the backend as an event. A deadline of now lets wait() take what is
    // queued without sleeping for more.
    window_->wait(window_->now_us(), {});
    window_->show_now();
    const Size full = window_->window_size();
    EXPECT_GT(full.w * full.h, 0);
    EXPECT_EQ(full, (Size{1024, 768}));  // the dummy driver's display
    // The place is compared with fit_screen() itself, so this checks that the backend uses that
    // rule and leaves the rule's own numbers alone. A 4:3 display is taller in shape than the
    // 640x400 screen, hence a bar above it for the pixel at place.y - 1.
    EXPECT_EQ(window_->screen_place(), pc::win::fit_screen({640, 400}, full));
    const Rect place = window_->screen_place();
    EXPECT_EQ(pixel(place.x, place.y), 0xFFFFFFu);
    EXPECT_EQ(pixel(place.x, place.y - 1), 0u);  // the bar above
    window_->toggle_full_screen();
    window_->wait(window_->now_us(), {});
    window_->show_now();
    EXPECT_EQ(window_->window_size(), (Size{1280, 800}));
    EXPECT_EQ(window_->screen_place(), (Rect{0, 0, 1280, 800}));
}

TEST_F(DummyWindow, GraphicsScreenIsShownInPlaceOfTheTextAndTheWindowTakesItsShape) {
    std::vector<std::uint8_t> graphics(pc::kGraphicsWidth * pc::kGraphicsHeight, 2);
    // One byte a pixel, holding a palette index, row after row: this is the last pixel of the last
    // row. At 2x it covers the window's corner, 1279,959.
    graphics[479 * 640 + 639] = 14;
    show(&graphics);
    window_->wait(window_->now_us(), {});
    window_->show_now();
    // The 480 graphics rows at the same 2x need 960 window rows, where the text screen's 400
    // needed 800.
    EXPECT_EQ(window_->window_size(), (Size{1280, 960}));
    EXPECT_EQ(window_->screen_place(), (Rect{0, 0, 1280, 960}));
    EXPECT_EQ(pixel(0, 0), pc::kPalette[2]);
    EXPECT_EQ(pixel(1279, 959), kYellow);
    show();  // graphics off: the text screen again, at the same scale
    window_->wait(window_->now_us(), {});
    window_->show_now();
    EXPECT_EQ(window_->window_size(), (Size{1280, 800}));
}

TEST_F(DummyWindow, BlinkTimerRunsOnlyWhileSomethingBlinks) {
    show();
    EXPECT_FALSE(window_->blink_timer_running());
    cursor_ = {5, 5, pc::CursorShape::Normal};
    show();
    EXPECT_TRUE(window_->blink_timer_running());
    cursor_.shape = pc::CursorShape::Hidden;
    // Bit 7 of the attribute makes the cell blink: 0x8F is 0x0F with that bit set. The cursor is
    // hidden again first, so the cell alone has to keep the timer going.
    put(3, 3, 'A', 0x8F);
    show();
    EXPECT_TRUE(window_->blink_timer_running());
    put(3, 3, 'A', 0x0F);
    show();
    EXPECT_FALSE(window_->blink_timer_running());
}

TEST_F(DummyWindow, ScreenshotIsTheScreenAtOnePixelAPixelInANewFile) {
    put(0, 0, 0xDB, 0x1E);
    put(0, 1, ' ', 0x1E);
    show();
    // Two shots of the same frame must get two names: the second takes the next number and leaves
    // the first file as it is.
    const std::string first = window_->save_screenshot();
    const std::string second = window_->save_screenshot();
    EXPECT_EQ(first, dir_.path().string() + "/fifteen-0001.png");
    EXPECT_EQ(second, dir_.path().string() + "/fifteen-0002.png");
    const auto picture = test::read_png(first);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 400);
    // The window is at 2x but the picture is not, so a cell is 8x16 here: (7, 15) is the last
    // pixel of the first cell and (8, 0) the first of the second.
    EXPECT_EQ(picture->at(7, 15), kYellow);
    EXPECT_EQ(picture->at(8, 0), kBlue);
}

TEST_F(DummyWindow, StopSignalEndsTheWaitWithItsExitCode) {
    for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
        // The stop request is remembered until it is cleared. Without this the signal of the round
        // before could end the wait with the wrong code.
        pc::clear_stop_signal();
        ::raise(signo);
        try {
            // There is no deadline, so the signal is what has to bring this wait to an end. The
            // code follows the shell's habit: SIGTERM is 15, which gives 143.
            window_->wait(pc::kNoDeadline, {});
            ADD_FAILURE() << "wait went on after signal " << signo;
        } catch (const pc::ProgramExit& e) {
            EXPECT_EQ(e.code, 128 + signo);
            EXPECT_EQ(sink_.closed_with, 128 + signo) << "the end went past the sink";
        }
    }
    // Leaves no request behind for the tests that follow in this process.
    pc::clear_stop_signal();
}

// A quick click comes as a press and a release in one burst of events (and
// SDL's own button state has the release by then): the press is handed over
// first, the release only once the program has read it.
TEST_F(DummyWindow, AQuickClickHandsOverThePressFirstAndTheReleaseOnceItWasRead) {
    show();
    // ASSERT_EQ returns from the function it stands in, so the lambda must return void; a failed
    // push ends the lambda and not the test.
    auto button = [](std::uint32_t type, std::uint8_t which, int x) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = 40;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    // All four events are queued before the first wait, so each wait below finds the whole burst
    // or what is left of it.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 340);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 340);
    pc::WaitView read, unread;
    unread.mouse_status_read = false;
    // reports counts from the start of the test, so a step that repeats the number of the one
    // before says that nothing new was handed over. For the right button, 340 / 16 gives column
    // 21.
    struct Step {
        const pc::WaitView& view;
        std::size_t reports;   // handed over so far
        std::uint8_t buttons;  // of the last
        int col;
    } steps[] = {
        {read, 1, pc::kMouseLeft, 1},   // scale 2: 16 pixels a column
        {unread, 1, pc::kMouseLeft, 1}, // not read yet: the release waits
        {read, 2, 0, 1},
        {read, 3, pc::kMouseRight, 21},
        {read, 4, 0, 21},
    };
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        window_->wait(window_->now_us(), steps[k].view);
        ASSERT_EQ(sink_.reports.size(), steps[k].reports) << "step " << k;
        EXPECT_EQ(sink_.last_report().buttons, steps[k].buttons) << "step " << k;
        EXPECT_EQ(sink_.last_report().col, steps[k].col) << "step " << k;
    }
}

TEST(WindowBackend, NoFontMeansNoWindowAndSaysWhy) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    pc::WindowOptions options;
    // The one font offered does not exist, and the error must name its path so that the player can
    // tell which file was looked for.
    options.fonts = {{pc::win::FontFormat::Psf1, "/nonexistent/font.psf.gz"}};
    try {
        pc::make_window_backend(options);
        ADD_FAILURE() << "a window opened without a font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.psf.gz"), std::string::npos) << e.what();
    }
}

TEST(WindowBackend, NoDisplayMeansNoWindowAndSaysWhy) {
    struct Case {
        const char* what;
        const char* driver;   // SDL_VIDEODRIVER, or null for none
        const char* display;  // DISPLAY, or null for none
        bool available;       // what display_available() says
        const char* reason;
    };
    const Case cases[] = {
        {"a display with no server", "x11", ":987", true, "cannot open a window"},
        // SDL itself would fall back on an invisible offscreen window here.
        {"no display at all", nullptr, nullptr, false, "cannot open a window: no display"},
    };
    for (const Case& c : cases) {
        ::unsetenv("WAYLAND_DISPLAY");
        // Both variables are set or removed for each case, so that neither an earlier case nor an
        // earlier test decides the outcome.
        c.driver ? ::setenv("SDL_VIDEODRIVER", c.driver, 1) : ::unsetenv("SDL_VIDEODRIVER");
        c.display ? ::setenv("DISPLAY", c.display, 1) : ::unsetenv("DISPLAY");
        // A DISPLAY that no server answers still counts as available: in that case it is the
        // opening of the window that has to fail.
        EXPECT_EQ(pc::display_available(), c.available) << c.what;
        try {
            pc::make_window_backend();
            ADD_FAILURE() << c.what << ": a window opened";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace

// Keys and the mouse reaching the emulated PC through a real X server: the
// window backend in this process on an Xvfb of its own, X events sent by
// xdotool as a keyboard and a mouse would send them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard/key_codes.h"
#include "platform/window/window_backend.h"
#include "tests/platform/window/x_server_fixture.h"
#include "tests/support/recording_sink.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kTitle = "fifteen-input-test";

class WindowInput : public test::XServerTest {
protected:
    void SetUp() override {
        XServerTest::SetUp();
        if (HasFatalFailure()) return;
        ::setenv("DISPLAY", server_->display().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        pc::WindowOptions options;
        options.title = kTitle;
        options.scale = 1;
        options.screenshot_dir = dir_.path().string();
        window_ = pc::make_window_backend(options);
        window_->connect(sink_);
        window_->present(pc::FrameView{cells_, pc::Cursor{0, 0, pc::CursorShape::Hidden}});
        window_->show_now();
        const auto found = test::run_tool({"xdotool", "search", "--name", std::string("^") + kTitle + "$"},
                                          server_->display());
        ASSERT_TRUE(found) << "xdotool found no window";
        id_ = found->substr(0, found->find('\n'));
    }

    bool xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        return test::run_tool(args, server_->display()).has_value();
    }

    // The key words the window delivers until count have come (one a wait),
    // or a few seconds have passed.
    std::vector<std::uint16_t> key_words(std::size_t count) {
        std::vector<std::uint16_t> words;
        const std::int64_t deadline = window_->now_us() + 5'000'000;
        while (sink_.keys.size() < count && window_->now_us() < deadline) window_->wait(deadline, {});
        words.swap(sink_.keys);
        return words;
    }

    // Lets the window take events until done() holds (or a few seconds pass).
    template <class Done>
    bool until(Done done) {
        const std::int64_t deadline = window_->now_us() + 5'000'000;
        while (!done() && window_->now_us() < deadline) window_->wait(deadline, {});
        return done();
    }
    pc::MouseReport mouse() const { return sink_.last_report(); }

    test::TempDir dir_;
    test::RecordingSink sink_;
    std::unique_ptr<pc::WindowBackend> window_;
    pc::ScreenCells cells_ = pc::blank_cells();
    std::string id_;
};

TEST_F(WindowInput, KeysArriveAsTheirBiosKeyWords) {
    struct Case {
        const char* keys;
        std::uint16_t word;
    };
    const Case cases[] = {
        {"a", 0x1E61},         {"shift+a", 0x1E41},     {"ctrl+a", 0x1E01},      {"alt+x", 0x2D00},
        {"1", 0x0231},         {"shift+1", 0x0221},     {"alt+1", 0x7800},       {"minus", 0x0C2D},
        {"shift+slash", 0x353F}, {"grave", 0x2960},     {"Return", 0x1C0D},      {"ctrl+Return", 0x1C0A},
        {"Escape", 0x011B},    {"BackSpace", 0x0E08},   {"Tab", 0x0F09},         {"shift+Tab", 0x0F00},
        {"space", 0x3920},     {"Up", 0x4800},          {"Down", 0x5000},        {"Left", 0x4B00},
        {"Right", 0x4D00},     {"ctrl+Left", 0x7300},   {"Home", 0x4700},        {"End", 0x4F00},
        {"Prior", 0x4900},     {"Next", 0x5100},        {"Insert", 0x5200},      {"Delete", 0x5300},
        {"F1", 0x3B00},        {"F5", 0x3F00},          {"F10", 0x4400},         {"F11", 0x8500},
        {"F12", 0x8600},       {"shift+F1", 0x5400},    {"ctrl+F2", 0x5F00},     {"alt+F3", 0x6A00},
        {"KP_Multiply", 0x372A}, {"KP_Add", 0x4E2B},    {"KP_Enter", 0x1C0D},
    };
    std::vector<std::string> keys = {"key", "--window", id_};
    std::vector<std::uint16_t> expected;
    for (const Case& c : cases) {
        keys.push_back(c.keys);
        expected.push_back(c.word);
    }
    ASSERT_TRUE(xdotool(keys));
    const std::vector<std::uint16_t> got = key_words(expected.size());
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << cases[i].keys << ": got " << std::hex << got[i];
}

TEST_F(WindowInput, ShiftStateFollowsTheModifiersHeld) {
    ASSERT_TRUE(xdotool({"keydown", "--window", id_, "Shift_L"}));
    EXPECT_TRUE(until([&] { return (sink_.flags & pc::kLeftShift) != 0; }));
    ASSERT_TRUE(xdotool({"keydown", "--window", id_, "Control_R"}));
    EXPECT_TRUE(until([&] { return (sink_.flags & pc::kCtrl) != 0; }));
    ASSERT_TRUE(xdotool({"keyup", "--window", id_, "Shift_L", "Control_R"}));
    EXPECT_TRUE(until([&] { return (sink_.flags & 0x0F) == 0; }));
    // Insert is a toggle of the BIOS's own.
    ASSERT_TRUE(xdotool({"key", "--window", id_, "Insert"}));
    EXPECT_EQ(key_words(1), std::vector<std::uint16_t>{0x5200});
    EXPECT_EQ(sink_.flags & pc::kInsert, pc::kInsert);
}

TEST_F(WindowInput, MouseReportsCellPixelAndButtonsClampedOutsideTheScreen) {
    ASSERT_TRUE(xdotool({"mousemove", "--window", id_, "100", "50"}));
    EXPECT_TRUE(until([&] { return mouse().x_px == 100; }));
    EXPECT_FALSE(sink_.reports.empty());
    EXPECT_EQ(mouse().col, 12);
    EXPECT_EQ(mouse().row, 3);
    EXPECT_EQ(mouse().y_px, 60);  // 50 of 400 text lines is 60 of the 480 pixel rows
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    EXPECT_TRUE(until([&] { return mouse().buttons == pc::kMouseLeft; }));
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    EXPECT_TRUE(until([&] { return mouse().buttons == 0; }));

    // In a wider window the screen is letterboxed: the bar left of it is column 0.
    window_->resize_window({1000, 400});
    window_->wait(window_->now_us(), {});
    window_->show_now();
    ASSERT_EQ(window_->screen_place().x, 180);
    ASSERT_TRUE(xdotool({"mousemove", "--window", id_, "190", "20"}));
    EXPECT_TRUE(until([&] { return mouse().x_px == 10; }));
    ASSERT_TRUE(xdotool({"mousemove", "--window", id_, "5", "399"}));
    EXPECT_TRUE(until([&] { return mouse().x_px == 0 && mouse().y_px == 478; }));
    EXPECT_EQ(mouse().col, 0);
    EXPECT_EQ(mouse().row, 24);
}

// xdotool's click sends the press and the release together: the press
// still reaches the program, before the release.
TEST_F(WindowInput, AQuickClickIsSeenPressFirst) {
    ASSERT_TRUE(xdotool({"mousemove", "--window", id_, "100", "50"}));
    EXPECT_TRUE(until([&] { return mouse().x_px == 100; }));
    const std::size_t before = sink_.reports.size();
    ASSERT_TRUE(xdotool({"click", "1"}));
    EXPECT_TRUE(until([&] { return sink_.reports.size() > before && mouse().buttons == 0; }));
    std::vector<std::uint8_t> buttons;
    for (std::size_t k = before; k < sink_.reports.size(); ++k) buttons.push_back(sink_.reports[k].buttons);
    EXPECT_EQ(buttons, (std::vector<std::uint8_t>{pc::kMouseLeft, 0}));
}

// Waits as a program waiting for a key does: until the time is up, however
// often the window returns early for other news (the focus it was given).
void wait_for(pc::WindowBackend& window, std::int64_t us) {
    const std::int64_t end = window.now_us() + us;
    while (window.now_us() < end) window.wait(end, {});
}

TEST_F(WindowInput, AWaitWakesForTheBlinkOnlyWhileSomethingBlinks) {
    // Nothing blinks: a wait shows the frame once and sleeps through.
    window_->present(pc::FrameView{cells_, pc::Cursor{3, 3, pc::CursorShape::Hidden}});
    std::uint64_t before = window_->pictures_sent();
    wait_for(*window_, 300'000);
    EXPECT_LE(window_->pictures_sent() - before, 1u) << "the window redrew with nothing to blink";
    EXPECT_FALSE(window_->blink_timer_running());

    // A shown cursor turns every 114 ms: a wait of half a second draws each
    // turn. The frame before had none, so the first turn must be planned
    // from the frame just shown.
    window_->present(pc::FrameView{cells_, pc::Cursor{3, 3, pc::CursorShape::Normal}});
    before = window_->pictures_sent();
    wait_for(*window_, 500'000);
    EXPECT_GE(window_->pictures_sent() - before, 4u) << "the blinking cursor was not redrawn at each turn";
    EXPECT_TRUE(window_->blink_timer_running());
}

}  // namespace

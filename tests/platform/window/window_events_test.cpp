// The window's event translation on synthetic SDL events: no display, no
// SDL initialised; what reaches the program is read from a recording sink,
// what the window must do itself from a fake window.
#include "platform/window/window_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard/key_codes.h"
#include "platform/window/window_backend.h"
#include "tests/support/recording_sink.h"

namespace {

using pc::win::Rect;
using pc::win::Size;

// Stands in for the window on both sides of the translation: the public fields are the answers a
// test wants the translator to get, and the counters record what the translator asked the window
// to do.
class FakeWindow final : public pc::win::WindowSide {
public:
    // By default the screen fills the window at one to one, so window pixels and screen pixels
    // agree until a test moves the place.
    Rect place{0, 0, 640, 400};
    Size shown{640, 400};
    bool graphics = false;
    std::uint16_t modifiers = 0;
    int full_screen_toggles = 0, screenshots = 0, repaints = 0, exposes = 0;

    Rect screen_place() const override { return place; }
    Size screen_shown() const override { return shown; }
    bool graphics_shown() const override { return graphics; }
    std::uint16_t sdl_modifiers_held() const override { return modifiers; }
    void toggle_full_screen() override { ++full_screen_toggles; }
    void screenshot_for_player() override { ++screenshots; }
    void repaint() override { ++repaints; }
    void expose() override { ++exposes; }
};

// mod is the set of modifiers held once the event has happened, and the caller has to keep it in
// step with the key: left Shift going down carries KMOD_LSHIFT, its release KMOD_NONE.
SDL_Event key_event(Uint32 type, SDL_Scancode usb, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = usb;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event window_event(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// state is a mask of the buttons held during the movement, such as SDL_BUTTON_LMASK, where a
// button event names the single button that changed.
SDL_Event motion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = which;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// One translator serves all the events of a test, because it remembers things between them: the
// Alt digits typed so far and the button changes that still wait. GoogleTest makes a new fixture
// for each test, so none of that carries over.
class WindowEventsTest : public ::testing::Test {
protected:
    pc::win::Translated send(const SDL_Event& e) { return events_.translate(e, window_, sink_); }

    pc::win::WindowEvents events_;
    FakeWindow window_;
    test::RecordingSink sink_;
};

// word is what the program must receive, scan code in the high byte and character in the low one:
// 0x1E61 is key 0x1E with 'a'.
struct KeyCase {
    const char* name;
    SDL_Scancode usb;
    Uint16 mod;
    std::uint16_t word;
};

// The modifiers change the low byte and leave the scan code: A gives 0x61 plain, 0x41 with Shift
// or Caps Lock and 0x01 with Ctrl. Alt+X has no character, so its low byte is 0.
const KeyCase kKeys[] = {
    {"a", SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
    {"shift_a", SDL_SCANCODE_A, KMOD_LSHIFT, 0x1E41},
    {"caps_a", SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},
    {"ctrl_a", SDL_SCANCODE_A, KMOD_RCTRL, 0x1E01},
    {"alt_x", SDL_SCANCODE_X, KMOD_LALT, 0x2D00},
    {"enter", SDL_SCANCODE_RETURN, KMOD_NONE, pc::key::Enter},
    {"escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, pc::key::Esc},
    {"up", SDL_SCANCODE_UP, KMOD_NONE, pc::key::Up},
    {"f1", SDL_SCANCODE_F1, KMOD_NONE, pc::key::F1},
    {"shift_tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, pc::key::ShiftTab},
};

// Derives from the fixture as well, so that the parameterised test can use send() and the sink.
class WindowKeys : public WindowEventsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WindowKeys, AKeyDownIsItsKeyWordAndEndsTheWait) {
    const pc::win::Translated t = send(key_event(SDL_KEYDOWN, GetParam().usb, GetParam().mod));
    EXPECT_TRUE(t.input);
    EXPECT_TRUE(t.key);
    // The whole list is compared, so a second word for the same key fails the test too.
    EXPECT_EQ(sink_.keys, std::vector<std::uint16_t>{GetParam().word});
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, WindowKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowEventsTest, ModifiersAloneChangeTheShiftStateAndWakeOnlyWhenItChanges) {
    pc::win::Translated t = send(key_event(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT));
    EXPECT_TRUE(t.input) << "the shift state changed";
    EXPECT_FALSE(t.key);
    EXPECT_TRUE(sink_.keys.empty());
    EXPECT_EQ(sink_.flags, pc::kLeftShift);
    t = send(key_event(SDL_KEYUP, SDL_SCANCODE_LSHIFT, KMOD_NONE));
    EXPECT_TRUE(t.input);
    EXPECT_EQ(sink_.flags, 0);
    // A was not pressed before, and its release leaves the flags at 0, so there is no news to wake
    // the program for.
    t = send(key_event(SDL_KEYUP, SDL_SCANCODE_A, KMOD_NONE));
    EXPECT_FALSE(t.input) << "a key let go that changes nothing does not wake the program";
}

TEST_F(WindowEventsTest, AltKeypadDigitsTypeTheCharacterWhenAltIsLetGo) {
    send(key_event(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT));
    // The digits build up a decimal number, 1, then 13, then 130. Num Lock is on in mod, yet with
    // Alt held they must not come through as typed digits.
    for (const SDL_Scancode digit : {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0}) {
        send(key_event(SDL_KEYDOWN, digit, KMOD_LALT | KMOD_NUM));
        send(key_event(SDL_KEYUP, digit, KMOD_LALT | KMOD_NUM));
    }
    ASSERT_TRUE(sink_.keys.empty()) << "nothing typed until Alt is let go";
    // mod no longer has Alt in it, as the key is up by now: the release itself has to deliver the
    // number.
    const pc::win::Translated t = send(key_event(SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NUM));
    EXPECT_TRUE(t.key);
    ASSERT_EQ(sink_.keys.size(), 1u);
    // Only the character is checked; the scan code in the high byte is left open.
    EXPECT_EQ(sink_.keys[0] & 0xFF, 130) << "Alt+130 is code page 437's e acute";
}

TEST_F(WindowEventsTest, AltEnterAndPrintScreenAreTheWindowsOwn) {
    for (const SDL_Scancode enter : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
        const pc::win::Translated t = send(key_event(SDL_KEYDOWN, enter, KMOD_RALT));
        // No input means that the program is not woken for a key it will not get.
        EXPECT_FALSE(t.input);
    }
    EXPECT_EQ(window_.full_screen_toggles, 2);
    send(key_event(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_LCTRL));
    EXPECT_EQ(window_.full_screen_toggles, 2) << "Ctrl+Alt+Enter is the program's";
    send(key_event(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, true));
    EXPECT_EQ(window_.full_screen_toggles, 2) << "a held Alt+Enter toggles once";

    send(key_event(SDL_KEYDOWN, SDL_SCANCODE_PRINTSCREEN));
    send(key_event(SDL_KEYDOWN, SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, true));
    EXPECT_EQ(window_.screenshots, 1) << "one screenshot a press";
    // Also guards the index below. The Ctrl+Alt+Enter word being first shows that the plain
    // Alt+Enter presses before it left nothing in the sink.
    ASSERT_FALSE(sink_.keys.empty());
    EXPECT_EQ(sink_.keys[0], 0x1C0A) << "Ctrl+Alt+Enter reaches the program";
    // 0x37 is the scan code of Print Screen, so the high byte gives it away whatever the character
    // is.
    for (const std::uint16_t word : sink_.keys) EXPECT_NE(word >> 8, 0x37) << "Print Screen reached the program";
}

TEST_F(WindowEventsTest, ThePointerIsReportedInScreenCellsAndPixelsClampedToTheScreen) {
    window_.place = {180, 0, 640, 400};  // a 1000 x 400 window: bars left and right
    window_.shown = {640, 400};
    // 100 pixels into the screen once the bar is taken off. Cells are 8x16 here, so x 100 is
    // column 12 and y 50 is row 3.
    pc::win::Translated t = send(motion(180 + 100, 50, SDL_BUTTON_LMASK));
    EXPECT_TRUE(t.input);
    ASSERT_EQ(sink_.reports.size(), 1u);
    EXPECT_EQ(sink_.reports[0].col, 12);
    EXPECT_EQ(sink_.reports[0].row, 3);
    EXPECT_EQ(sink_.reports[0].x_px, 100);
    EXPECT_EQ(sink_.reports[0].y_px, 60) << "50 of 400 text lines is 60 of the 480 pixel rows";
    EXPECT_EQ(sink_.reports[0].buttons, pc::kMouseLeft);

    // Still held, so that each report goes at once (a change of the buttons
    // would wait for the program to read the last).
    send(motion(5, 399, SDL_BUTTON_LMASK));  // in the bar left of the screen
    // 5 - 180 is negative and is held at the screen's edge, 0. The row is not affected: 399 / 16
    // is 24.
    EXPECT_EQ(sink_.last_report().x_px, 0);
    EXPECT_EQ(sink_.last_report().col, 0);
    EXPECT_EQ(sink_.last_report().row, 24);

    window_.graphics = true;
    window_.place = {0, 0, 640, 480};
    window_.shown = {640, 480};
    send(motion(639, 479, SDL_BUTTON_LMASK));
    EXPECT_EQ(sink_.last_report().y_px, 479);
    EXPECT_EQ(sink_.last_report().row, 24);
}

// Each button event carries its own button: the buttons follow the events,
// whatever SDL holds by the time they are read (a quick click's release is
// in SDL's state before its press is translated). A change waits until the
// program has read the last one.
TEST_F(WindowEventsTest, ButtonsFollowTheEventsOneChangeAWait) {
    pc::WaitView read, unread;
    unread.mouse_status_read = false;
    // Each event counts as input, even those whose report is held back, so the wait ends for them
    // all the same.
    EXPECT_TRUE(send(button(SDL_MOUSEBUTTONDOWN, 16, 32)).input);
    EXPECT_TRUE(send(button(SDL_MOUSEBUTTONDOWN, 16, 32, SDL_BUTTON_RIGHT)).input);
    EXPECT_TRUE(send(button(SDL_MOUSEBUTTONUP, 16, 32)).input);
    EXPECT_TRUE(send(button(SDL_MOUSEBUTTONUP, 16, 32, SDL_BUTTON_RIGHT)).input);
    ASSERT_EQ(sink_.reports.size(), 1u) << "the first change goes at once, the others wait";
    EXPECT_EQ(sink_.reports[0].buttons, pc::kMouseLeft);
    EXPECT_EQ(sink_.reports[0].col, 2);
    // begin_wait() returns whether it handed a report over. With the last one unread it must keep
    // the queue as it is.
    EXPECT_FALSE(events_.begin_wait(unread, sink_)) << "the press is not read yet";
    // The state after each waiting change: right joins left, left goes, right goes. One call hands
    // over one step, so a program that reads between its waits sees them all.
    const std::uint8_t next[] = {pc::kMouseLeft | pc::kMouseRight, pc::kMouseRight, 0};
    for (std::uint8_t buttons : next) {
        EXPECT_TRUE(events_.begin_wait(read, sink_));
        EXPECT_EQ(sink_.last_report().buttons, buttons);
    }
    EXPECT_FALSE(events_.begin_wait(read, sink_)) << "nothing left";
    // The press that went at once and the three that waited; the empty call before this added
    // none.
    EXPECT_EQ(sink_.reports.size(), 4u);
}

TEST_F(WindowEventsTest, TheWindowClosedEndsTheProgramAsAHangUp) {
    // Closing the window and SDL's own quit request are two different events with the same
    // outcome.
    for (const SDL_Event& e : {window_event(SDL_WINDOWEVENT_CLOSE), [] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             return quit;
         }()}) {
        // A fresh sink each time, so that the code recorded for the first event cannot pass for
        // the second.
        test::RecordingSink sink;
        try {
            events_.translate(e, window_, sink);
            ADD_FAILURE() << "the translation returned";
        } catch (const pc::ProgramExit& exit) {
            EXPECT_EQ(exit.code, pc::kWindowClosedExit);
        }
        EXPECT_EQ(sink.closed_with, pc::kWindowClosedExit);
    }
}

TEST_F(WindowEventsTest, WindowChangesAreTheWindowsAndNoInput) {
    EXPECT_FALSE(send(window_event(SDL_WINDOWEVENT_SIZE_CHANGED)).input);
    EXPECT_EQ(sink_.resizes, 1);
    EXPECT_FALSE(send(window_event(SDL_WINDOWEVENT_RESTORED)).input);
    EXPECT_FALSE(send(window_event(SDL_WINDOWEVENT_SHOWN)).input);
    // One each for the changed size, the restored and the shown window. The exposed one goes to
    // expose() instead, and the changed size is also reported to the sink.
    EXPECT_EQ(window_.repaints, 3);
    EXPECT_FALSE(send(window_event(SDL_WINDOWEVENT_EXPOSED)).input);
    EXPECT_EQ(window_.exposes, 1);
    EXPECT_FALSE(send(window_event(SDL_WINDOWEVENT_MOVED)).input);
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    EXPECT_FALSE(send(wake).input) << "the wake event only brings the wait round";
    EXPECT_TRUE(sink_.keys.empty());
    EXPECT_TRUE(sink_.reports.empty());
}

TEST_F(WindowEventsTest, FocusGainedTakesTheModifiersHeldNow) {
    // The release of Shift went to another window, so no key event will take this flag back.
    // Gaining the focus has to replace the flags by what SDL says is held now, and the test for
    // equality shows that the old Shift is gone.
    sink_.flags = pc::kLeftShift;  // Shift was held when the window lost the keyboard
    window_.modifiers = KMOD_NUM;
    EXPECT_TRUE(send(window_event(SDL_WINDOWEVENT_FOCUS_GAINED)).input);
    EXPECT_EQ(sink_.flags, pc::kNumLock);
}

}  // namespace

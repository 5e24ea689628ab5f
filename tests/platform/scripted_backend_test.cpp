// The headless backend the tests run on: keys from a script, the emulated
// clock, and the records of frames and tones.
#include "platform/scripted/scripted_backend.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse/mouse_input.h"
#include "platform/waiting/waiting.h"
#include "tests/support/recording_sink.h"
#include "tests/support/session.h"

namespace {

using test::Session;

TEST(ScriptedBackend, ReadingAKeyWhenTheScriptHasRunOutEndsTheScript) {
    Session session;
    session.keys().type("a");
    int first = 0;
    // run comes back whether its body finished or not, so this flag is what shows that the second
    // getch left by an exception.
    bool second_returned = false;
    auto out = session.run([&] {
        first = pc::getch();
        pc::getch();
        second_returned = true;
    });
    EXPECT_EQ(first, 'a');
    EXPECT_TRUE(out.script_ended);
    EXPECT_FALSE(out.exit_code.has_value());
    EXPECT_FALSE(second_returned);
}

TEST(ScriptedBackend, ThrowsScriptEndedFromEveryBlockingRead) {
    for (int which = 0; which < 4; ++which) {
        // A new session with an empty script for each reader, so that nothing an earlier one left
        // can satisfy the next.
        Session session;
        char line[8];
        EXPECT_THROW(
            {
                switch (which) {
                case 0: pc::getch(); break;
                case 1: pc::gets(line, sizeof line); break;
                // With 0 bioskey waits for a key and takes it; with 1, as in the next test, it
                // only looks and returns 0 when there is none.
                case 2: pc::bioskey(0); break;
                default: pc::wait_key_word(); break;
                }
            },
            pc::ScriptEnded)
            << which;
    }
}

TEST(ScriptedBackend, ARunningOutScriptIsNotMistakenForAPauseOrAPoll) {
    Session session;
    // A delay has an end of its own and a poll returns at once, so neither needs a key. Only a
    // wait that nothing could end may throw.
    EXPECT_NO_THROW(pc::delay(100));
    EXPECT_NO_THROW(pc::kbhit());
    EXPECT_EQ(pc::bioskey(1), 0);
}

TEST(ScriptedBackend, UnstampedKeysArePressedOneAtATimeAsTheBufferEmpties) {
    Session session;
    // The high byte of a key word is the scan code, the low byte the character: 0x1E61 is 0x1E and
    // 'a'. The first kbhit presses one key and the second finds it still waiting, which leaves 2
    // in the script; after pop_key the next poll presses another and leaves 1.
    session.keys().keys({0x1E61, 0x3062, 0x2E63});
    EXPECT_EQ(pc::kbhit(), 1);
    EXPECT_EQ(pc::kbhit(), 1);
    EXPECT_EQ(session.backend().keys_left(), 2u);  // only one pressed so far
    pc::pop_key();
    EXPECT_EQ(pc::kbhit(), 1);
    EXPECT_EQ(session.backend().keys_left(), 1u);
    EXPECT_EQ(session.backend().now_us(), 0);  // unstamped keys take no time
}

TEST(ScriptedBackend, AStampedKeyArrivesWhenTheClockReachesIt) {
    Session session;
    // Stamps are microseconds of the emulated clock. The wait moves that clock on to 750'000
    // itself, so no real time need pass.
    session.keys().key(pc::key::Esc, 750'000);
    int got = 0;
    session.run([&] { got = pc::getch(); });
    EXPECT_EQ(got, 27);
    EXPECT_EQ(session.backend().now_us(), 750'000);
}

TEST(ScriptedBackend, AStampedKeyInThePastArrivesAtOnce) {
    Session session;
    // delay counts milliseconds: 1000 takes the clock to 1'000'000 us, long past the stamp of 10.
    // The key comes without moving the clock forward or back.
    pc::delay(1000);
    session.keys().key(pc::key::Esc, 10);
    int got = 0;
    session.run([&] { got = pc::getch(); });
    EXPECT_EQ(got, 27);
    EXPECT_EQ(session.backend().now_us(), 1'000'000);
}

TEST(ScriptedBackend, ScriptOrderIsKeptAcrossStampedAndUnstampedKeys) {
    Session session;
    session.keys().type("a").key(0x3062, 500'000).type("c");
    std::vector<int> got;
    std::vector<std::int64_t> when;
    session.run([&] {
        // The loop has no exit of its own: the getch after the last key throws ScriptEnded, and
        // run catches it.
        for (;;) {
            got.push_back(pc::getch());
            when.push_back(session.backend().now_us());
        }
    });
    EXPECT_EQ(got, (std::vector<int>{'a', 'b', 'c'}));
    // 'c' has no stamp but stands behind the key stamped 500'000, so it cannot overtake it and
    // arrives with the clock still at that time.
    EXPECT_EQ(when, (std::vector<std::int64_t>{0, 500'000, 500'000}));
}

TEST(ScriptedBackend, TypeGivesUsKeyboardKeyWords) {
    Session session;
    session.keys().type("aZ1 \r\n\b");
    std::vector<std::uint16_t> words;
    session.run([&] {
        for (;;) words.push_back(pc::wait_key_word());
    });
    // "\r" and "\n" both become Enter. 'Z' is the single word 0x2C5A, scan code 0x2C with
    // character 0x5A; no separate word for Shift comes before it.
    EXPECT_EQ(words, (std::vector<std::uint16_t>{0x1E61, 0x2C5A, 0x0231, pc::key::Space, pc::key::Enter,
                                                 pc::key::Enter, pc::key::Backspace}));
}

TEST(ScriptedBackend, KeysBeyondAFullKeyboardBufferWaitUntilTheProgramTakesThem) {
    Session session;
    // The stamps run from 1'000 to 1'069 us, so all 70 keys fall due within the delay of 100'000
    // us. The script counts them as delivered although the BIOS buffer cannot hold them all; the
    // rest queue behind it and move up as pop_key takes keys.
    for (int i = 0; i < 70; ++i) session.keys().key(static_cast<std::uint16_t>(0x1E00 + i), 1'000 + i);
    pc::delay(100);
    EXPECT_EQ(session.backend().keys_left(), 0u);
    EXPECT_EQ(pc::keyboard_state().keys.in_buffer(), pc::kKeyBufferSize) << "the BIOS buffer stays PC-sized";
    std::vector<std::uint16_t> taken;
    while (auto k = pc::pop_key()) taken.push_back(*k);
    ASSERT_EQ(taken.size(), 70u);
    for (int i = 0; i < 70; ++i) EXPECT_EQ(taken[static_cast<std::size_t>(i)], 0x1E00 + i);
}

TEST(ScriptedBackend, RecordsAFrameOfCellsAndCursorAtEachWait) {
    Session session;
    session.keys().key(0x1E61, 1'000);
    pc::printf("one");
    pc::delay(5);
    pc::printf("\ntwo");
    // The key's stamp passed during the delay, yet this read still presents the screen once, at
    // 5'000 us, which makes the second frame.
    session.run([] { pc::getch(); });
    const auto& frames = session.backend().frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].time_us, 0);
    EXPECT_EQ(test::frame_text(frames[0].cells, 0, 0, 3), "one");
    EXPECT_EQ(test::frame_text(frames[0].cells, 1, 0, 3), "   ");
    EXPECT_EQ(frames[0].cursor.row, 0);
    EXPECT_EQ(frames[0].cursor.col, 3);
    EXPECT_EQ(frames[1].time_us, 5'000);
    EXPECT_EQ(test::frame_text(frames[1].cells, 1, 0, 3), "two");
    EXPECT_EQ(frames[1].cursor.row, 1);
    // Column 3, not 6: "\n" also takes the cursor back to the first column.
    EXPECT_EQ(frames[1].cursor.col, 3);
    // A frame is a copy: later writes do not change it.
    pc::printf("!");
    // The "!" went to row 1, column 3 of the live screen; the recorded cell must still be blank.
    EXPECT_EQ(frames[1].cells[pc::cell_offset(1, 3)], ' ');
}

TEST(ScriptedBackend, FrameRecordingCanBeSwitchedOff) {
    Session session;
    session.backend().record_frames(false);
    pc::delay(1);
    pc::kbhit();
    EXPECT_TRUE(session.backend().frames().empty());
    // Switching on again records nothing by itself; the next wait adds the one frame, and those
    // passed over are not made up for.
    session.backend().record_frames(true);
    pc::delay(1);
    EXPECT_EQ(session.backend().frames().size(), 1u);
}

TEST(ScriptedBackend, AToneStillSoundingHasNoLengthYet) {
    Session session;
    pc::sound(1000);
    ASSERT_EQ(session.backend().tones().size(), 1u);
    // -1 marks a tone without an end. nosound fills in the length from the clock: 7 ms give 7'000
    // us.
    EXPECT_EQ(session.backend().tones()[0].length_us, -1);
    EXPECT_EQ(session.backend().current_tone(), 1000);
    pc::delay(7);
    pc::nosound();
    EXPECT_EQ(session.backend().tones()[0].length_us, 7'000);
}

TEST(ScriptedBackend, ANewSessionStartsAFreshMachine) {
    {
        // The machine behind the pc:: calls is global, so the first session must be gone before
        // the second is built; the inner block sees to that. What it changes here (text, colour,
        // window, flags, a half-read key) is what could leak.
        Session first;
        pc::printf("old");
        pc::textbackground(4);
        pc::window(5, 5, 10, 10);
        pc::keyboard_flags() = 0xFF;
        // An extended key takes two getch calls, first 0 and then the scan code. Only the first is
        // made, so the second half is still pending when the session ends.
        first.keys().key(pc::key::F1);
        int got = -1;
        first.run([&] { got = pc::getch(); });  // leaves a scan code owed
        EXPECT_EQ(got, 0);
    }
    Session second;
    EXPECT_EQ(second.row_text(0), std::string(80, ' '));
    EXPECT_EQ(second.attr(0, 0), 0x07);
    EXPECT_EQ(pc::screen().text_attr, 0x07);
    EXPECT_EQ(pc::screen().window.right, 80);
    EXPECT_EQ(pc::keyboard_flags(), 0);
    EXPECT_EQ(pc::kbhit(), 0);  // no scan code left over from the last session
    EXPECT_EQ(second.backend().now_us(), 0);
}

// --- Frames that repeat, the graphics screen and the pointer ---

void graphics_on(std::uint8_t colour) {
    pc::machine().graphics.active = true;
    // assign sets the size as well as the colour, so this works on an empty screen and wipes an
    // earlier picture.
    pc::machine().graphics.pixels.assign(pc::kGraphicsWidth * pc::kGraphicsHeight, colour);
}

// Cells are 8 pixels wide and 16 high, so row 3, column 4 is reported at x 32, y 48. The report
// only moves the pointer; the flag makes it visible.
void show_pointer_at(int row, int col) {
    pc::report_mouse({row, col, col * 8, row * 16, 0});
    pc::machine().mouse.pointer_shown = true;
}

// One change between two presents, and whether the frame shows it.
struct FrameChange {
    const char* name;
    void (*change)();
};

// The names become the endings of the test names, where GoogleTest accepts only letters, digits
// and underscores.
const FrameChange kFrameChanges[] = {
    {"a_cell", [] { pc::putch_plain('x'); }},
    {"a_colour", [] { pc::screen().cells[1] = 0x4E; }},
    {"the_cursor_position", [] { pc::gotoxy(10, 5); }},
    {"the_cursor_shape", [] { pc::_setcursortype(0); }},
    {"the_pointer_shown", [] { show_pointer_at(0, 0); }},
    {"the_pointer_moved", [] { show_pointer_at(3, 4); }},
    {"the_graphics_screen_on", [] { graphics_on(0); }},
    {"a_pixel", [] {
         // Fills the picture with the colour it already has from the start of the test, so pixel
         // 12345 is the one difference.
         graphics_on(0);
         pc::machine().graphics.pixels[12345] = 14;
     }},
};

class FrameRecording : public ::testing::TestWithParam<FrameChange> {};

TEST_P(FrameRecording, AFrameIsRecordedOnlyWhenSomethingShownChanged) {
    Session session;
    // The starting point of the moves that need one: the pointer shown at
    // (0, 0) and the graphics screen on in colour 0.
    const std::string name = GetParam().name;
    if (name == "the_pointer_moved") show_pointer_at(0, 0);
    if (name == "a_pixel") graphics_on(0);
    pc::delay(1);
    pc::delay(1);
    // A reference to the backend's growing list: the checks after the change see the new frame
    // through it.
    const auto& frames = session.backend().frames();
    ASSERT_EQ(frames.size(), 1u) << "the same frame twice is recorded once";
    EXPECT_EQ(frames[0].time_us, 0);
    // The delays present the same screen at 0 and at 1'000 us. The second adds no frame but moves
    // the last time of the first one on.
    EXPECT_EQ(frames[0].last_presented_us, 1'000);

    GetParam().change();
    pc::delay(1);
    pc::kbhit();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].time_us, 2'000);
    // After the change the delay presents at 2'000 us and kbhit at 3'000 us. Both show the same
    // picture, so they share one frame.
    EXPECT_EQ(frames[1].last_presented_us, 3'000);
}

INSTANTIATE_TEST_SUITE_P(Changes, FrameRecording, ::testing::ValuesIn(kFrameChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedBackend, FramesHoldTheGraphicsScreenWhileItIsOnAndShareUnchangedPixels) {
    Session session;
    // Each of the five delays records one frame: text alone, the picture in colour 3, the same
    // picture over changed text, one pixel changed, and the picture gone.
    pc::delay(1);
    graphics_on(3);
    pc::delay(1);
    // Screen memory under the picture (console text would be drawn on it).
    pc::poke_video(0, 'T');
    pc::delay(1);
    pc::machine().graphics.pixels[0] = 15;
    pc::delay(1);
    // An empty state switches the graphics screen off, and the next frame then carries a null
    // picture instead of an old one.
    pc::machine().graphics = {};
    pc::delay(1);

    const auto& frames = session.backend().frames();
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].pixels, nullptr);
    ASSERT_NE(frames[1].pixels, nullptr);
    ASSERT_EQ(frames[1].pixels->size(), static_cast<std::size_t>(pc::kGraphicsWidth * pc::kGraphicsHeight));
    EXPECT_EQ((*frames[1].pixels)[0], 3);
    EXPECT_EQ(frames[2].pixels.get(), frames[1].pixels.get()) << "only the text changed: one picture";
    ASSERT_NE(frames[3].pixels, nullptr);
    EXPECT_EQ((*frames[3].pixels)[0], 15);
    EXPECT_EQ((*frames[3].pixels)[1], 3);
    EXPECT_EQ((*frames[1].pixels)[0], 3) << "a recorded picture is a copy";
    EXPECT_EQ(frames[4].pixels, nullptr);
}

TEST(ScriptedBackend, FramesShowThePointerOnlyWhileTheDriverShowsIt) {
    Session session;
    // The pixel position need not be the corner of a cell: column 9 starts at x 72 and row 7 at y
    // 112, and the report says 75 and 118. The frame must keep these exact values.
    pc::report_mouse({7, 9, 75, 118, pc::kMouseLeft});
    pc::delay(1);
    pc::machine().mouse.pointer_shown = true;
    pc::delay(1);
    const auto& frames = session.backend().frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FALSE(frames[0].pointer.shown);
    // The position was reported before the pointer was shown, so it must have been kept in the
    // meantime. The pressed button is no part of the view.
    EXPECT_EQ(frames[1].pointer, (pc::PointerView{true, 7, 9, 75, 118}));
}

// --- Mouse reports from the script ---

TEST(ScriptedBackend, HasAMouseOnceAReportIsScriptedOrWhenSetTo) {
    Session session;
    EXPECT_FALSE(session.backend().has_mouse());
    session.backend().set_has_mouse(true);
    EXPECT_TRUE(session.backend().has_mouse());
    session.backend().set_has_mouse(false);
    // A scripted report outweighs the earlier false, so a test that scripts the mouse need not
    // switch it on as well.
    session.backend().mouse({1, 2, 8, 32, 0});
    EXPECT_TRUE(session.backend().has_mouse());
}

TEST(ScriptedBackend, UnstampedMouseReportsComeOnePerPollAfterTheKeysBeforeThem) {
    Session session;
    session.keys().key(0x1E61);
    // Keys and mouse reports share one script and keep their order in it. Press and release come
    // at separate polls; in a single poll the release would overwrite the press before the program
    // could see it.
    session.backend().mouse({2, 3, 24, 40, pc::kMouseLeft});
    session.backend().mouse({2, 3, 24, 40, 0});
    session.keys().key(0x3062);
    // A reference to the live state, so each check below sees what the last poll left.
    const pc::MouseState& m = pc::machine().mouse;

    EXPECT_EQ(pc::kbhit(), 1);
    pc::kbhit();
    EXPECT_EQ(m.buttons, 0) << "the report waits until the key before it is taken";
    EXPECT_FALSE(m.present);
    pc::pop_key();
    pc::poll_input();
    EXPECT_EQ(m.buttons, pc::kMouseLeft);
    EXPECT_EQ(m.row, 2);
    EXPECT_EQ(m.col, 3);
    EXPECT_EQ(m.x_px, 24);
    EXPECT_EQ(m.y_px, 40);
    EXPECT_FALSE(pc::key_waiting());
    pc::poll_input();
    EXPECT_EQ(m.buttons, 0) << "the release is seen at the next poll";
    EXPECT_FALSE(pc::key_waiting());
    EXPECT_EQ(pc::kbhit(), 1);
    EXPECT_EQ(pc::pop_key(), 0x3062);
    EXPECT_EQ(session.backend().mouse_reports_left(), 0u);
    EXPECT_EQ(session.backend().now_us(), 0) << "unstamped reports take no time";
}

TEST(ScriptedBackend, AStampedMouseReportArrivesWhenTheClockReachesIt) {
    Session session;
    session.backend().mouse({10, 20, 160, 170, pc::kMouseRight}, 5'000);
    session.keys().key(0x1E61, 8'000);
    // The clock stops at 4'000 us, short of the report's 5'000. The getch below then runs on to
    // the key at 8'000 and takes in the report on the way.
    pc::delay(4);
    EXPECT_EQ(pc::machine().mouse.buttons, 0);
    int got = 0;
    session.run([&] { got = pc::getch(); });
    EXPECT_EQ(got, 'a');
    EXPECT_EQ(session.backend().now_us(), 8'000);
    EXPECT_EQ(pc::machine().mouse.buttons, pc::kMouseRight);
    EXPECT_EQ(pc::machine().mouse.col, 20);
}

TEST(ScriptedBackend, AKeyReadTakesTheKeyAfterTheMouseReportsBeforeIt) {
    Session session;
    session.backend().mouse({1, 1, 8, 16, pc::kMouseLeft});
    session.backend().mouse({4, 5, 40, 64, 0});
    session.keys().key(0x011B);
    int got = 0;
    // One getch passes both reports to reach the key. Each overwrites the mouse state, so the
    // release at row 4 is what remains, and the script is not counted as ended because the key was
    // there.
    const auto out = session.run([&] { got = pc::getch(); });
    EXPECT_FALSE(out.script_ended);
    EXPECT_EQ(got, 27);
    EXPECT_EQ(pc::machine().mouse.row, 4);
    EXPECT_EQ(pc::machine().mouse.buttons, 0);
}

}  // namespace

namespace {

// The scripted backend on a sink of its own, no machine behind it: what it
// hands over depends only on what each wait tells it.
TEST(ScriptedOnASink, UnstampedKeysComeOneAtATimeWhileTheMachineHoldsNone) {
    test::RecordingSink sink;
    pc::ScriptedBackend script;
    script.connect(sink);
    script.keys({0x1E61, 0x3062}).mouse({2, 3, 24, 38, pc::kMouseLeft});
    // The backend learns of the machine's keys only from this view; a default one says that none
    // are waiting.
    pc::WaitView holding;
    holding.keys_waiting = true;
    script.wait(0, holding);
    EXPECT_TRUE(sink.keys.empty()) << "a key the program has not taken holds the script back";
    // A deadline of 0 makes each call a poll. Each hands over one item at most, so the two keys
    // and the report take three calls.
    script.wait(0, {});
    EXPECT_EQ(sink.keys, (std::vector<std::uint16_t>{0x1E61}));
    script.wait(0, {});
    EXPECT_EQ(sink.keys, (std::vector<std::uint16_t>{0x1E61, 0x3062}));
    EXPECT_TRUE(sink.reports.empty());
    script.wait(0, {});
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].buttons, pc::kMouseLeft);
    // With the script empty and no deadline nothing could end this wait, so it throws where the
    // polls above returned.
    EXPECT_THROW(script.wait(pc::kNoDeadline, {}), pc::ScriptEnded);
}

}  // namespace

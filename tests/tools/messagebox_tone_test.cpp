// The message box's beep as the speaker log records it.
#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "tests/support/session.h"
#include "tools/tools.h"

namespace {

using test::Session;

TEST(MessageboxTone, BeepsAt400HzFor200msOnceTheBoxIsDrawn) {
    Session session;
    pc::delay(1234);  // so that the start is not simply zero
    session.keys().key('y');
    const int key = messagebox(10, 40, "SAVE GAME[Y/N]??? ", "SAVE ", 32, 2, 0, 14, 0);
    EXPECT_EQ(key, 'y');

    const auto& tones = session.backend().tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].start_us, 1'234'000);
    EXPECT_EQ(tones[0].hz, 400);
    EXPECT_EQ(tones[0].length_us, 200'000);
    EXPECT_EQ(session.backend().current_tone(), 0);

    // The frame shown when the beep starts holds the whole box.
    const pc::RecordedFrame* at_start = nullptr;
    for (const auto& f : session.backend().frames())
        if (f.time_us == tones[0].start_us) at_start = &f;
    ASSERT_NE(at_start, nullptr);
    EXPECT_EQ(test::frame_text(at_start->cells, 11, 43, 18), "SAVE GAME[Y/N]??? ");
    EXPECT_EQ(test::frame_text(at_start->cells, 12, 43, 17), "Press Any Key... ");
    EXPECT_EQ(test::frame_text(at_start->cells, 10, 42, 5), "SAVE ");
    EXPECT_EQ(session.backend().now_us(), 1'434'000);  // the key was read after the beep
}

TEST(MessageboxTone, KeyPressedDuringTheBeepDismissesItOnlyAfterTheBeep) {
    Session session;
    session.keys().key(pc::key::Space, 50'000);
    EXPECT_EQ(messagebox(10, 30, "NO NAMES TO DISPLAY", "ERROR ", ' ', 2, 0, 14, 0), ' ');
    const auto& tones = session.backend().tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].length_us, 200'000);
    EXPECT_EQ(session.backend().now_us(), 200'000);
}

}  // namespace

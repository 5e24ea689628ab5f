// The frame a backend holds: a frame presented again unchanged is neither
// copied nor sent again, and a held frame goes out when the program really
// waits, or once an interval while it only polls.
#include "platform/waiting/frame_hold.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds frames from a scene the tests can alter, passes its view() to pc::FrameHold::take and
// checks what the hold answers. take returns true when the frame differs from the held one, and
// the frame then counts as unsent until sent is called with the time. due weighs an unsent frame
// against the present time and the deadline of the wait. Two tables drive the parameterised tests,
// one of changes to a scene and one of times.
struct Scene {
    pc::ScreenCells cells = pc::blank_cells();
    pc::Cursor cursor{3, 4, pc::CursorShape::Normal};
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(pc::kGraphicsWidth * pc::kGraphicsHeight, 1);
    bool graphics = false;
    pc::PointerView pointer{};
    bool pointer_drawn = false;

    // A null pixel pointer stands for the text screen. Otherwise the view points into this scene,
    // which has to outlive it.
    pc::FrameView view() const {
        pc::FrameView v{cells, cursor, graphics ? &pixels : nullptr, pointer, pointer_drawn};
        return v;
    }
};

struct Change {
    const char* what;
    std::function<void(Scene&)> change;
    bool new_frame;  // whether the changed frame is one to send
};

const Change kChanges[] = {
    {"nothing", [](Scene&) {}, false},
    {"a character", [](Scene& s) { s.cells[pc::cell_offset(24, 79)] = 'x'; }, true},
    {"an attribute", [](Scene& s) { s.cells[pc::cell_offset(0, 0) + 1] = 0x1E; }, true},
    {"the cursor's place", [](Scene& s) { s.cursor.col = 5; }, true},
    {"the cursor's shape", [](Scene& s) { s.cursor.shape = pc::CursorShape::Hidden; }, true},
    {"the graphics screen on", [](Scene& s) { s.graphics = true; }, true},
    {"a pointer the backend draws, shown", [](Scene& s) { s.pointer = {true, 2, 3, 20, 40}; }, true},
    {"a pointer not shown, moved", [](Scene& s) { s.pointer = {false, 9, 9, 72, 172}; }, false},
    {"a pointer the driver drew in, moved", [](Scene& s) {
         // A pointer already drawn in is held as an empty PointerView, equal to the one in the
         // first frame, so its new place changes nothing.
         s.pointer = {true, 9, 9, 72, 172};
         s.pointer_drawn = true;
     }, false},
};

class FrameHoldChange : public ::testing::TestWithParam<Change> {};

TEST_P(FrameHoldChange, OnlyAFrameThatLooksDifferentIsTakenAndWaitsToBeSent) {
    Scene scene;
    pc::FrameHold hold;
    ASSERT_TRUE(hold.take(scene.view()));
    // Without this the first frame would still be unsent, and unsent() would be true even for the
    // change that does nothing.
    hold.sent(0);
    GetParam().change(scene);
    EXPECT_EQ(hold.take(scene.view()), GetParam().new_frame);
    EXPECT_EQ(hold.unsent(), GetParam().new_frame);
    EXPECT_EQ(hold.frame().cells, scene.cells) << "the held frame is the one presented";
}

// Test names may hold only letters, digits and underscores and must be unique: "the cursor's
// place" becomes thecursorsplace. Two descriptions that differ only in blanks or punctuation would
// clash.
INSTANTIATE_TEST_SUITE_P(Changes, FrameHoldChange, ::testing::ValuesIn(kChanges), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

TEST(FrameHold, HoldsNothingUntilTheFirstFrame) {
    pc::FrameHold hold;
    EXPECT_FALSE(hold.holds());
    EXPECT_FALSE(hold.unsent());
    EXPECT_FALSE(hold.due(0, pc::kNoDeadline));
    Scene scene;
    EXPECT_TRUE(hold.take(scene.view())) << "the first frame is new even if it is all blank";
    EXPECT_TRUE(hold.holds());
    EXPECT_TRUE(hold.unsent());
}

TEST(FrameHold, GraphicsPixelsAreCopiedAndComparedWhileTheScreenIsOn) {
    Scene scene;
    scene.graphics = true;
    pc::FrameHold hold;
    ASSERT_TRUE(hold.take(scene.view()));
    hold.sent(0);
    // 640 * 479 + 639 = 307199 is the last pixel, so the comparison has to reach the very end of
    // the picture.
    scene.pixels[640 * 479 + 639] = 14;
    EXPECT_EQ(hold.frame().graphics_pixels.back(), 1) << "the hold has its own copy";
    EXPECT_TRUE(hold.take(scene.view())) << "one pixel changed";
    EXPECT_EQ(hold.frame().graphics_pixels.back(), 14);
    EXPECT_TRUE(hold.frame().graphics);
    scene.graphics = false;
    EXPECT_TRUE(hold.take(scene.view())) << "back to text";
    EXPECT_FALSE(hold.frame().graphics);
}

TEST(FrameHold, AHeldPointerIsOneTheBackendMustDraw) {
    Scene scene;
    scene.pointer = {true, 2, 3, 20, 40};
    pc::FrameHold hold;
    hold.take(scene.view());
    EXPECT_TRUE(hold.frame().pointer.shown);
    EXPECT_EQ(hold.frame().pointer.col, 3);
    scene.pointer_drawn = true;
    hold.take(scene.view());
    EXPECT_EQ(hold.frame().pointer, pc::PointerView{}) << "drawn in already: nothing for the backend to draw";
}

struct Timing {
    const char* what;
    std::int64_t last_sent_us, now_us, deadline_us;
    bool due;
};

constexpr std::int64_t kSent = 1'000'000;
// A deadline later than now is a real wait, one at or before now a poll. The pause has 499
// microseconds left and sends at once; a poll sends only when the time since the last frame
// reaches kPollFrameIntervalUs, that value included.
const Timing kTimings[] = {
    {"a real wait at once", kSent, kSent + 1, pc::kNoDeadline, true},
    {"a pause with time left", kSent, kSent + 1, kSent + 500, true},
    {"a poll just after a frame went out", kSent, kSent + 1, kSent + 1, false},
    {"a poll an interval less a microsecond later", kSent, kSent + pc::kPollFrameIntervalUs - 1, 0, false},
    {"a poll an interval later", kSent, kSent + pc::kPollFrameIntervalUs, 0, true},
};

class FrameHoldTiming : public ::testing::TestWithParam<Timing> {};

TEST_P(FrameHoldTiming, AnUnsentFrameIsDueWhenTheProgramWaitsOrAfterAnIntervalOfPolls) {
    const Timing& t = GetParam();
    Scene scene;
    pc::FrameHold hold;
    hold.take(scene.view());
    hold.sent(t.last_sent_us);
    // The first frame is already marked sent, so a cell has to change for the next take to leave
    // something unsent for due to judge.
    scene.cells[0] = 'A';
    ASSERT_TRUE(hold.take(scene.view()));
    EXPECT_EQ(hold.due(t.now_us, t.deadline_us), t.due);
    hold.sent(t.now_us);
    // A full interval has gone by and the wait has no deadline, so either reason to send would do;
    // the answer is false because nothing is unsent.
    EXPECT_FALSE(hold.due(t.now_us + pc::kPollFrameIntervalUs, pc::kNoDeadline)) << "a frame sent is not due again";
}

INSTANTIATE_TEST_SUITE_P(Timings, FrameHoldTiming, ::testing::ValuesIn(kTimings), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

}  // namespace

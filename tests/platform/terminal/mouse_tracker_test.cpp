// The terminal's mouse events as the driver's states: every press seen by a
// poll before its release, clicks as a press then a release, motion while a
// button is held, the buttons numbered as the driver numbers them.
#include "platform/terminal/mouse_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pc::terminal::MouseAction;
using pc::terminal::MouseEvent;
using pc::terminal::MouseTracker;

// The states each wait hands out, one list per wait, until none are left.
std::vector<std::vector<int>> waits(MouseTracker& t) {
    std::vector<std::vector<int>> out;
    // Ends only if take_reports uses up what pending tells of; a tracker that kept a report back
    // would loop here for good.
    while (t.pending()) {
        std::vector<int> states;
        // Packs a report into one number for easy comparison: buttons 1, row 3, column 10 give
        // 10310. Rows stay below 25 and columns below 80, so the parts cannot run into each other.
        for (const pc::MouseReport& r : t.take_reports()) states.push_back(r.buttons * 10000 + r.row * 100 + r.col);
        out.push_back(states);
    }
    return out;
}

// A wait's list runs up to and including the first report whose buttons differ from those before.
// In the drag the press ends the first wait, while both motions and the release share the second.
TEST(MouseTrackerTest, EachChangeOfButtonsGetsAWaitOfItsOwn) {
    struct Case {
        const char* name;
        std::vector<MouseEvent> events;
        std::vector<std::vector<int>> waits;  // buttons*10000 + row*100 + col
    } cases[] = {
        {"a click as one event", {{MouseAction::click, 1, 3, 10}}, {{10310}, {310}}},
        {"press and release in one read", {{MouseAction::press, 1, 3, 10}, {MouseAction::release, 1, 3, 10}},
         {{10310}, {310}}},
        {"drag: press, motion, release",
         {{MouseAction::press, 1, 0, 2}, {MouseAction::motion, 0, 1, 2}, {MouseAction::motion, 0, 3, 5},
          {MouseAction::release, 1, 3, 5}},
         {{10002}, {10102, 10305, 305}}},
        {"right and middle buttons", {{MouseAction::press, 3, 1, 1}, {MouseAction::press, 2, 1, 1},
                                      {MouseAction::release, 3, 1, 1}, {MouseAction::release, 2, 1, 1}},
         {{20101}, {60101}, {40101}, {101}}},
        {"a release that names no button lets all go",
         {{MouseAction::press, 1, 0, 0}, {MouseAction::press, 3, 0, 0}, {MouseAction::release, 0, 0, 0}},
         {{10000}, {30000}, {0}}},
        {"motion alone", {{MouseAction::motion, 0, 4, 4}, {MouseAction::motion, 0, 5, 5}}, {{404, 505}}},
        {"a click of no known button", {{MouseAction::click, 0, 4, 4}}, {}},
    };
    for (const Case& c : cases) {
        MouseTracker t;
        // All events go in before the first wait, so the tracker has to queue the states between;
        // keeping only the latest would lose a quick click.
        for (const MouseEvent& e : c.events) t.event(e);
        EXPECT_EQ(waits(t), c.waits) << c.name;
    }
}

TEST(MouseTrackerTest, PixelsAreTheMiddleOfTheCell) {
    MouseTracker t;
    t.event({MouseAction::motion, 0, 24, 79});
    const auto reports = t.take_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].x_px, 79 * 8 + 4);
    // The product comes before the division: 24 * 480 / 25 is 460, whereas 480 / 25 taken first
    // would round to 19 and give 456.
    EXPECT_EQ(reports[0].y_px, 24 * 480 / 25 + 9);
}

// The cell must be limited before it is turned into pixels, since 1073741823 * 8 already overflows
// an int.
TEST(MouseTrackerTest, CellsOffTheScreenStopAtItsEdgeWhateverTheirSize) {
    struct Case {
        int row, col;
        int want_row, want_col;
    } cases[] = {
        {1073741823, 1073741823, 24, 79},
        {2147483647, 2147483647, 24, 79},
        {-2147483647 - 1, -2147483647 - 1, 0, 0},
        {-1, 80, 0, 79},
        {25, -5, 24, 0},
        {12, 40, 12, 40},
    };
    for (const Case& c : cases) {
        MouseTracker t;
        t.event({MouseAction::motion, 0, c.row, c.col});
        const auto reports = t.take_reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].row, c.want_row) << c.row;
        EXPECT_EQ(reports[0].col, c.want_col) << c.col;
        EXPECT_EQ(reports[0].x_px, c.want_col * 8 + 4) << c.col;
        EXPECT_EQ(reports[0].y_px, c.want_row * 480 / 25 + 9) << c.row;
    }
}

// Two things have to go: the queued press, or pending would stay true, and the held button, or the
// later motion would report buttons 1.
TEST(MouseTrackerTest, ResetForgetsHeldButtons) {
    MouseTracker t;
    t.event({MouseAction::press, 1, 0, 0});
    t.reset();
    EXPECT_FALSE(t.pending());
    t.event({MouseAction::motion, 0, 1, 1});
    const auto reports = t.take_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].buttons, 0);
}

}  // namespace

// The window's mouse reports are handed over one change of the buttons at a
// time, the next only once the program has read the last: a press that came
// with its release is seen by a status call first.
#include "platform/window/mouse_report_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

pc::MouseReport at(int col, std::uint8_t buttons) {
    pc::MouseReport r;
    r.col = col;
    r.buttons = buttons;
    return r;
}

// The reports of one take, as "col:buttons" words.
std::string words(const std::vector<pc::MouseReport>& reports) {
    std::string out;
    for (const pc::MouseReport& r : reports)
        out += (out.empty() ? "" : " ") + std::to_string(r.col) + ":" + std::to_string(r.buttons);
    return out;
}

TEST(MouseReportQueue, OneChangeOfTheButtonsATakeAndOnlyOnceTheLastWasRead) {
    constexpr std::uint8_t L = pc::kMouseLeft, R = pc::kMouseRight;
    struct Take {
        bool status_read;  // what the wait before the take says
        const char* gives;
    };
    struct Case {
        const char* what;
        std::vector<pc::MouseReport> added;
        std::vector<Take> takes;
    } cases[] = {
        {"a quick click: the press, then the release",
         {at(1, L), at(1, 0)},
         {{true, "1:1"}, {true, "1:0"}, {true, ""}}},
        {"the release waits while the press is unread",
         {at(1, L), at(1, 0)},
         {{true, "1:1"}, {false, ""}, {false, ""}, {true, "1:0"}}},
        {"the first change goes before any was read", {at(1, L), at(1, 0)}, {{false, "1:1"}, {true, "1:0"}}},
        {"motion keeping the buttons passes with them", {at(1, 0), at(2, 0), at(3, L), at(4, L), at(5, 0)},
         {{false, "1:0 2:0 3:1 4:1"}, {false, ""}, {true, "5:0"}}},
        {"a press behind an unread change waits, motion before it passes", {at(1, L), at(2, L), at(3, R)},
         {{false, "1:1 2:1"}, {false, ""}, {true, "3:2"}}},
        {"two buttons, each change on its own", {at(1, L), at(1, L | R), at(1, R), at(1, 0)},
         {{true, "1:1"}, {true, "1:3"}, {true, "1:2"}, {true, "1:0"}}},
    };
    for (const Case& c : cases) {
        pc::win::MouseReportQueue q;
        for (const pc::MouseReport& r : c.added) q.add(r);
        for (std::size_t k = 0; k < c.takes.size(); ++k) {
            q.status_read(c.takes[k].status_read);
            EXPECT_EQ(words(q.take()), c.takes[k].gives) << c.what << ", take " << k;
        }
        EXPECT_FALSE(q.pending()) << c.what;
    }
}

}  // namespace

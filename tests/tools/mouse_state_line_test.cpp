// The mouse-state line: shown for 100 ms, then the screen is cleared and the
// bar repainted. (No test session here: its namespace shares the name.)
#include "tools/mouse_state_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/machine.h"
#include "platform/scripted/scripted_backend.h"
#include "tools/tools.h"

namespace {

// Calls the mouse-state line once on a scripted backend and reads the screen both while the line
// shows and after it is gone. The first recorded frame gives the earlier state, screen memory the
// later one, and row_of turns cells into text for comparing.
std::string row_of(const pc::ScreenCells& cells, int row, int length) {
    std::string out;
    for (int c = 0; c < length; ++c) out += static_cast<char>(pc::char_at(cells, row, c));
    return out;
}

TEST(MouseStateLine, ShowsTheValuesForATenthOfASecondThenRepaintsTheBar) {
    pc::reset_machine();
    pc::ScriptedBackend backend;
    pc::set_backend(&backend);
    std::memset(&MenuList, 0, sizeof MenuList);
    std::memcpy(MenuList.MainMenu[0], "File", 4);
    MenuList.bgcolor = 1;
    MenuList.txtcolor = 15;

    const std::string line = "Button:1,Row:0,Column 24";
    EXPECT_EQ(test(1, 0, 24), 0);

    ASSERT_FALSE(backend.frames().empty());
    const pc::RecordedFrame& shown = backend.frames().front();
    EXPECT_EQ(shown.time_us, 0);
    EXPECT_EQ(row_of(shown.cells, 1, static_cast<int>(line.size())), line);
    EXPECT_EQ(backend.now_us(), 100000);
    const pc::ScreenCells& now = pc::screen().cells;
    EXPECT_EQ(row_of(now, 1, static_cast<int>(line.size())), std::string(line.size(), ' '));
    EXPECT_EQ(row_of(now, 0, 4), "File");
    // White 15 on blue 1 from MenuList: 1*16+15 = 0x1F.
    EXPECT_EQ(pc::attr_at(now, 0, 0), 0x1F);
    EXPECT_EQ(pc::attr_at(now, 5, 5), 0x07);

    std::memset(&MenuList, 0, sizeof MenuList);
    // The backend is a local object, so the machine must let go of it before it is destroyed.
    pc::set_backend(nullptr);
}

}  // namespace

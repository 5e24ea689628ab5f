// The drop-down menu bar: the bar, the drop-downs and their edge cases, the
// title ranges that open a menu, the polling loop, and a choice made with
// the mouse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse/mouse_input.h"
#include "tests/support/mouse_cell.h"
#include "tests/support/session.h"
#include "tests/tools/screen_snapshot.h"
#include "tools/tools.h"

namespace {

using test::CellSet;
using test::Session;

using test::cell;

// Drives the menu bar through its global MenuList, the mouse handler and the polling loop, and
// checks the screen cells that result. A left press on a title makes isvalidmouse repaint the bar
// and open that menu, and letting go over an item records a choice that take_menu_choice hands out
// once. GetResponce does the same from scripted mouse states while it waits for a key. Mouse
// positions are in pixels, eight to a cell, whereas screen checks use cells. MenuList, the open
// menu and the pending choice outlive a test, so SetUp resets them.
class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&MenuList, 0, sizeof MenuList);
        session.backend().set_has_mouse(true);
        // Closes whatever menu an earlier test left open; the next line throws away a choice
        // nobody took.
        open_menu(-1);
        take_menu_choice();
        isvalidmouse(0, 0, 1000);  // no button held before the test
    }
    void TearDown() override { std::memset(&MenuList, 0, sizeof MenuList); }

    // Titles "File", "Edit", ... with their first letters highlighted; blue
    // bar, white text, yellow highlights.
    static void fill_menus() {
        // Each title owns an eight-column slot on the bar, so title t starts at column 8t, or
        // pixel 64t.
        const char* titles[10] = {"File", "Edit", "Search", "View", "Option", "Help", "Seven", "Eight", "Nine", "Ten"};
        for (int t = 0; t < 10; ++t) {
            // strncpy fills the rest of the slot with zero bytes, and a title of eight characters
            // would have no terminator.
            std::strncpy(MenuList.MainMenu[t], titles[t], 8);
            MenuList.Highlight_char[t] = titles[t][0];
        }
        // An attribute is background times 16 plus foreground, so these give 0x1F for plain text
        // and 0x1E for highlights.
        MenuList.bgcolor = 1;
        MenuList.txtcolor = 15;
        MenuList.textcolor = 7;
        MenuList.highlightcolor = 14;
        std::strcpy(MenuList.File.FileMenu[0], "Open");
        std::strcpy(MenuList.File.FileMenu[1], "Save as");
        MenuList.File.Highlight_char[0] = 'O';
        MenuList.File.Highlight_char[1] = 'a';
    }

    Session session;
};

// A zeroed list paints zero characters in black on black across the bar. The first title's range
// still works and opens a box with no items.
TEST_F(MenuBarTest, EmptyMenuListPaintsABlankBarAndAnEmptyMenu) {
    test::fill_screen();
    DrawMenuBar();
    for (int c = 0; c < pc::kCols; ++c) {
        EXPECT_EQ(Session::ch(0, c), 0) << c;
        EXPECT_EQ(Session::attr(0, c), 0x00) << c;
    }
    isvalidmouse(1, 0, 0);
    EXPECT_EQ(shown_menu(), 0);
    for (int r = 1; r < pc::kRows; ++r)
        for (int c = 0; c < pc::kCols; ++c) {
            // No items leaves just the blank rows above and below, rows 1 and 2, at the least
            // width of 18 columns. Everything outside the box is cleared to blanks in 0x07.
            const bool in_box = r <= 2 && c <= 17;
            EXPECT_EQ(Session::ch(r, c), ' ') << r << "," << c;
            EXPECT_EQ(Session::attr(r, c), in_box ? 0x00 : 0x07) << r << "," << c;
        }
}

TEST_F(MenuBarTest, BarPaintsTitlesInSlotsWithTheFirstHighlightOnly) {
    fill_menus();
    // Fills columns 16 to 23 completely, so painting has to stop after eight characters by count;
    // "View" follows at column 24.
    std::memcpy(MenuList.MainMenu[2], "Searches", 8);  // eight characters, no terminator
    MenuList.Highlight_char[2] = 'e';                  // occurs twice
    MenuList.Highlight_char[3] = 'z';                  // occurs nowhere
    DrawMenuBar();
    EXPECT_EQ(Session::text(0, 0, 4), "File");
    EXPECT_EQ(Session::attr(0, 0), 0x1E);
    EXPECT_EQ(Session::attr(0, 1), 0x1F);
    EXPECT_EQ(Session::ch(0, 4), 0) << "the zero bytes after a short title are written";
    EXPECT_EQ(Session::text(0, 16, 8), "Searches");
    EXPECT_EQ(Session::attr(0, 17), 0x1E);
    EXPECT_EQ(Session::attr(0, 21), 0x1F) << "only the first 'e'";
    EXPECT_EQ(Session::text(0, 24, 4), "View");
    for (int c = 24; c < 28; ++c) EXPECT_EQ(Session::attr(0, c), 0x1F) << c;
}

TEST_F(MenuBarTest, OnlyTheLeftButtonOnATitleRangeOpensItsMenu) {
    fill_menus();
    struct Case {
        // Row and column are pixels. The ranges include their last pixel: 40 still opens the first
        // menu and 41 opens nothing. Button 3 is both buttons together and does not count as the
        // left one; row 8 is already the line below the bar.
        int button, row, column;
        int menu;  // -1: nothing opens
    } cases[] = {
        {1, 0, 0, 0},    {1, 0, 40, 0},    {1, 0, 41, -1},  {1, 0, 64, 1},   {1, 0, 104, 1},
        {1, 0, 105, -1}, {1, 0, 176, 2},   {1, 0, 232, 3},  {1, 0, 240, -1}, {1, 0, 256, 4},
        {1, 0, 304, 4},  {1, 0, 360, 5},   {1, 0, 368, -1}, {3, 0, 0, -1},   {2, 0, 0, -1},
        {1, 8, 0, -1},
    };
    for (const Case& c : cases) {
        // Each case starts with no menu and a freshly filled screen, so a press that misses can be
        // checked by comparing the whole screen.
        open_menu(-1);
        test::fill_screen();
        const pc::ScreenCells before = Session::cells();
        isvalidmouse(c.button, c.row, c.column);
        EXPECT_EQ(shown_menu(), c.menu) << c.button << " " << c.row << " " << c.column;
        if (c.menu < 0) EXPECT_EQ(Session::cells(), before) << "nothing is drawn at " << c.column;
        else EXPECT_EQ(Session::ch(0, 0), 'F') << "the bar is repainted";
        // Lets the button go far from any title or item, so that the next case begins with a new
        // press and no choice is made.
        isvalidmouse(0, 100, 1000);
    }
}

TEST_F(MenuBarTest, DropDownBoxAndItems) {
    fill_menus();
    char items[20][25] = {};
    char highlights[20] = {};
    std::strcpy(items[0], "Copy all");
    highlights[0] = 'a';
    std::strcpy(items[2], "Never painted");  // after an empty slot: counted, not painted
    test::fill_screen();
    const pc::ScreenCells before = Session::cells();
    // Two items counted plus the two blank rows give rows 3 to 6. Item k is painted on row 4 + k,
    // three columns in from the left edge, so the first starts at column 13.
    DropDown(3, 10, items, highlights, 2, 4, 0);
    CellSet expected;
    for (int r = 3; r <= 6; ++r)  // two items counted: a blank row above and below
        for (int c = 10; c < 28; ++c) expected.insert({r, c});
    EXPECT_EQ(test::changed_cells(before, Session::cells()), expected);
    EXPECT_EQ(Session::attr(3, 10), 0x24) << "the fill takes the arguments' colours";
    EXPECT_EQ(Session::text(4, 13, 8), "Copy all");
    EXPECT_EQ(Session::attr(4, 13), 0x1F) << "items take MenuList's colours";
    // The first 'a' of "Copy all" is its sixth character: 13 + 5 = column 18.
    EXPECT_EQ(Session::attr(4, 18), 0x1E);
    // Row 6 is where the third item would stand. Painting stops at the empty slot, so the row
    // stays blank.
    EXPECT_EQ(Session::text(6, 13, 5), "     ");
    EXPECT_EQ(Session::cursor().row, 2);
    EXPECT_EQ(Session::cursor().col, 0);
}

// Items start at column 3, so one of n characters ends at column n + 2. Up to 18 characters the
// fill stays 18 wide and longer text runs past it; from 19 on the width is n + 3, as in 19 + 3 =
// 22.
TEST_F(MenuBarTest, WidthStaysAtEighteenUpToEighteenCharactersThenHoldsTheItem) {
    fill_menus();
    struct Case {
        const char* item;
        int width;      // columns of the fill
        int last_cell;  // last column the item writes (from column 3)
    } cases[] = {
        {"Fifteen chars..", 18, 17},
        {"Sixteen chars...", 18, 18},  // runs one cell past the fill
        {"Eighteen chars....", 18, 20},
        {"Nineteen chars.....", 22, 21},
        {"Twenty-four characters!!", 27, 26},
    };
    for (const Case& c : cases) {
        char items[20][25] = {};
        char highlights[20] = {};
        std::strncpy(items[0], c.item, 24);
        EXPECT_EQ(dropdown_width(items), c.width) << c.item;
        test::fill_screen();
        DropDown(1, 0, items, highlights, 2, 4, 0);
        EXPECT_EQ(Session::attr(1, c.width - 1), 0x24) << c.item;
        // The '.' is the background from fill_screen, showing that the fill ends exactly at its
        // width.
        EXPECT_EQ(Session::ch(1, c.width), '.') << c.item;
        EXPECT_EQ(Session::attr(2, c.last_cell), 0x1F) << c.item;
        EXPECT_EQ(Session::ch(2, c.last_cell + 1), '.') << c.item;
    }
}

TEST_F(MenuBarTest, GetmouseposGivesTheVerticalPositionThroughX) {
    ASSERT_EQ(initmouse(), -1);
    // The pixel row 57 deliberately disagrees with cell row 3. The expected 24 is 3 * 8, so the
    // vertical position comes from the cell.
    pc::report_mouse({3, 10, 80, 57, pc::kMouseRight});
    int button = -1, x = -1, y = -1;
    EXPECT_EQ(getmousepos(&button, &x, &y), 0);
    EXPECT_EQ(button, 2);
    EXPECT_EQ(x, 24);
    EXPECT_EQ(y, 80);

    restrictmouseptr(16, 8, 40, 24);  // horizontal 16..40, vertical 8..24
    // Both coordinates lie outside the limits: vertical 0 is raised to 8 and horizontal 632 is cut
    // to 40.
    pc::report_mouse({0, 79, 632, 0, 0});
    getmousepos(&button, &x, &y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 40);
}

TEST_F(MenuBarTest, InitmouseIsZeroWithoutAMouse) {
    session.backend().set_has_mouse(false);
    EXPECT_EQ(initmouse(), 0);
}

TEST_F(MenuBarTest, ChangecursorHandsTheMaskTableToTheDriver) {
    initmouse();
    std::uint16_t shape[32];
    // Each word carries its own index, so a shifted or swapped half would show. The first 16 words
    // are the screen mask and the last 16 the cursor mask.
    for (int k = 0; k < 32; ++k) shape[k] = static_cast<std::uint16_t>(0x0100 + k);
    changecursor(shape);
    const pc::PointerShape& got = pc::machine().mouse.shape;
    EXPECT_EQ(got.screen_mask[0], 0x0100);
    EXPECT_EQ(got.screen_mask[15], 0x010F);
    EXPECT_EQ(got.cursor_mask[0], 0x0110);
    EXPECT_EQ(got.cursor_mask[15], 0x011F);
    EXPECT_EQ(got.hot_x, 0);
    EXPECT_EQ(got.hot_y, 0);
}

TEST_F(MenuBarTest, GetResponceLeavesTheMouseAloneWhenAKeyIsWaiting) {
    pc::push_key(pc::key::F1);
    // Distinct starting values show which integers were written: scan and shift are, the three
    // mouse ones and ascii are not.
    int ascii = 7, scan = 0, shift = -1, button = 11, row = 12, column = 13;
    GetResponce(&ascii, &scan, &shift, &button, &row, &column);
    EXPECT_EQ(scan, 59);
    EXPECT_EQ(ascii, 7) << "F1 has no character";
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(button, 11);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(column, 13);
}

TEST_F(MenuBarTest, GetResponceOpensMenusWhileItWaitsForAKey) {
    fill_menus();
    initmouse();
    // Each state lasts 50 ms of polling: press on the second title, let go
    // beside it, move down, then the key a.
    pc::ScriptedBackend& b = session.backend();
    // Column 9 is pixel 72, inside the second title's range of 64 to 104. The last state, cell (5,
    // 17), comes back as pixels 40 and 136.
    b.mouse(cell(0, 9, pc::kMouseLeft), 0).mouse(cell(0, 17), 50000).mouse(cell(5, 17), 100000).key(0x1E61, 150000);
    int ascii = 0, scan = 0, shift = 0, button = -1, row = -1, column = -1;
    GetResponce(&ascii, &scan, &shift, &button, &row, &column);
    EXPECT_EQ(shown_menu(), 1) << "the press on the second title opened its menu";
    EXPECT_EQ(ascii, 0x1E61);
    EXPECT_EQ(scan, 0x1E);
    EXPECT_EQ(button, 0) << "the last pass's mouse state";
    EXPECT_EQ(row, 40);
    EXPECT_EQ(column, 136);
    EXPECT_EQ(take_menu_choice(), -1) << "no button was let go over an item";
}

TEST_F(MenuBarTest, LettingGoOverAnItemChoosesIt) {
    fill_menus();
    initmouse();
    // Press on File, drag down onto "Save as" (row 3), let go there.
    pc::ScriptedBackend& b = session.backend();
    // The box opens on row 1 with its top blank row, so "Open" is on row 2 and "Save as" on row 3.
    b.mouse(cell(0, 2, pc::kMouseLeft), 0).mouse(cell(2, 2, pc::kMouseLeft), 50000);
    b.mouse(cell(3, 5, pc::kMouseLeft), 100000).mouse(cell(3, 5), 150000);
    b.key(pc::key::Esc, 1000000);  // ends the wait should the choice fail
    int ascii = 0, scan = 0, shift = 0, button = 0, row = 0, column = 0;
    GetResponce(&ascii, &scan, &shift, &button, &row, &column);
    // The script holds no Enter: the choice itself ends the wait by reporting Enter's scan code,
    // and take_menu_choice tells which item it was, counted from 0.
    EXPECT_EQ(scan, pc::scan::Enter);
    EXPECT_LT(session.backend().now_us(), 1000000) << "the choice ended the wait";
    EXPECT_EQ(shown_menu(), 0);
    EXPECT_EQ(take_menu_choice(), 1);
    EXPECT_EQ(take_menu_choice(), -1) << "a choice is taken once";

    struct Miss {
        int row, col;
    } misses[] = {{1, 5}, {4, 5}, {3, 18}, {0, 5}};  // blank rows of the box, past its edge, the bar
    for (const Miss& m : misses) {
        open_menu(0);
        // The press must come first so that the next call sees a button being let go. No miss may
        // leave a choice or a waiting key behind.
        isvalidmouse(1, m.row * 8, m.col * 8);
        isvalidmouse(0, m.row * 8, m.col * 8);
        EXPECT_EQ(take_menu_choice(), -1) << m.row << "," << m.col;
        EXPECT_FALSE(pc::key_waiting()) << m.row << "," << m.col;
    }
    open_menu(-1);
    // Pixels (24, 40) are cell (3, 5), the same spot that chose "Save as" above; only the missing
    // menu makes the difference.
    isvalidmouse(1, 24, 40);
    isvalidmouse(0, 24, 40);
    EXPECT_EQ(take_menu_choice(), -1) << "no menu open, no choice";
}

}  // namespace

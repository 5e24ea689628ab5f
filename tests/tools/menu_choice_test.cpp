// GetMenuChoice: the menu bar driven to a chosen item by the keyboard
// (highlight characters, arrows, Enter, Esc) and by the mouse, and the item
// named whichever way it was chosen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/keyboard/key_codes.h"
#include "tests/support/mouse_cell.h"
#include "tests/support/session.h"
#include "tools/tools.h"

namespace {

using test::cell;
using test::Session;

// Runs GetMenuChoice on scripted input and checks its return value and the menu and item it writes
// back. Each test calls start, which fills the global MenuList before the bar is drawn from it and
// resets the mouse driver, then queues keys or mouse reports on the session's backend and makes
// the call inside session.run. The table test covers the ways to choose or leave, and the last
// test reads the screen a choice leaves behind. MenuList outlives a test, so TearDown zeroes it.
class MenuChoiceTest : public ::testing::Test {
protected:
    // Titles "File" to "Help" under their first letters; three items in
    // File, two in Edit, one in Help; blue bar, white text.
    static void fill_menus() {
        std::memset(&MenuList, 0, sizeof MenuList);
        const char* titles[6] = {"File", "Edit", "Search", "View", "Option", "Help"};
        for (int t = 0; t < 6; ++t) {
            // The longest title has six letters, so strncpy pads each one with zeros up to the
            // eight bytes and it stays terminated.
            std::strncpy(MenuList.MainMenu[t], titles[t], 8);
            MenuList.Highlight_char[t] = titles[t][0];
        }
        MenuList.bgcolor = 1;
        MenuList.txtcolor = 15;
        MenuList.highlightcolor = 14;
        const char* file[3] = {"Open", "Save as", "Quit"};
        // "Save as" answers to its second letter and "About" to 'b', so a lookup by first letter
        // would fail the cases that type them.
        const char file_keys[3] = {'O', 'a', 'Q'};
        for (int k = 0; k < 3; ++k) {
            std::strcpy(MenuList.File.FileMenu[k], file[k]);
            MenuList.File.Highlight_char[k] = file_keys[k];
        }
        std::strcpy(MenuList.Edit.EditMenu[0], "Copy");
        std::strcpy(MenuList.Edit.EditMenu[1], "Paste");
        MenuList.Edit.Highlight_char[0] = 'C';
        MenuList.Edit.Highlight_char[1] = 'P';
        std::strcpy(MenuList.Help.HelpMenu[0], "About");
        MenuList.Help.Highlight_char[0] = 'b';
    }
    // A fresh machine with a mouse driver, the bar alone, no button held.
    static void start(Session& session) {
        fill_menus();
        session.backend().set_has_mouse(true);
        initmouse();  // the driver reports only once reset
        open_menu(-1);
        take_menu_choice();
        isvalidmouse(0, 0, 1000);
    }
    void TearDown() override { std::memset(&MenuList, 0, sizeof MenuList); }
};

// One call and its outcome. -1 stands for no menu or no item, both going in and coming out; result
// is 1 when an item was chosen and 0 when Esc ended the call.
struct Case {
    const char* name;
    int menu_in, item_in;  // what the call is given
    std::function<void(pc::ScriptedBackend&)> script;
    int result, menu, item;  // what it gives back
};

TEST_F(MenuChoiceTest, KeyboardAndMouseNameTheChosenItem) {
    using namespace pc::key;
    // Opening a menu marks its item 0, so Down, Down, Enter gives item 1 of menu 0. Starting at
    // item 2 of File, the last of three, Down wraps to 0; starting at item 7 nothing is marked, so
    // Down lands on 0 as well.
    const std::vector<Case> cases = {
        {"title letter, item letter", -1, -1, [](auto& b) { b.type("fa"); }, 1, 0, 1},
        {"letters in upper case", -1, -1, [](auto& b) { b.type("FQ"); }, 1, 0, 2},
        {"Down opens the first menu, Down marks the next item", -1, -1,
         [](auto& b) { b.keys({Down, Down, Enter}); }, 1, 0, 1},
        {"Up from the first item wraps to the last", -1, -1, [](auto& b) { b.keys({Down, Up, Enter}); }, 1, 0, 2},
        {"Right opens the first menu, Right the next", -1, -1, [](auto& b) { b.keys({Right, Right, Enter}); }, 1, 1, 0},
        {"Left from the first menu wraps to the last", -1, -1, [](auto& b) { b.keys({Left, Left, Enter}); }, 1, 5, 0},
        {"the highlight character is the item's key, not its first letter", -1, -1, [](auto& b) { b.type("hb"); },
         1, 5, 0},
        {"Enter opens the first menu, Enter chooses its first item", -1, -1,
         [](auto& b) { b.keys({Enter, Enter}); }, 1, 0, 0},
        {"Esc with no menu open", -1, -1, [](auto& b) { b.key(Esc); }, 0, -1, -1},
        {"Esc closes the menu, Esc again ends", -1, -1, [](auto& b) { b.type("e").keys({Esc, Esc}); }, 0, -1, -1},
        {"a letter of no item is ignored", -1, -1, [](auto& b) { b.type("fxp").keys({Esc, Esc}); }, 0, -1, -1},
        {"an item letter of another menu is not taken", -1, -1, [](auto& b) { b.type("e").type("q").type("p"); },
         1, 1, 1},
        {"Enter in an empty menu chooses nothing", -1, -1, [](auto& b) { b.type("v").key(Enter).keys({Esc, Esc}); },
         0, -1, -1},
        {"called again: the menu opens with the item marked", 1, 1, [](auto& b) { b.key(Enter); }, 1, 1, 1},
        {"called again, then moved on", 0, 2, [](auto& b) { b.keys({Down, Enter}); }, 1, 0, 0},
        {"an item out of range marks none", 0, 7, [](auto& b) { b.keys({Down, Enter}); }, 1, 0, 0},
        {"mouse: press on a title, let go over an item", -1, -1,
         [](auto& b) {
             // Column 9 of row 0 lies on the Edit title, menu 1. Items start on row 2, so letting
             // go on row 3 chooses item 1. The button is still held at 50 ms and is up at 100 ms.
             b.mouse(cell(0, 9, pc::kMouseLeft), 0).mouse(cell(3, 10, pc::kMouseLeft), 50000).mouse(cell(3, 10), 100000);
         },
         1, 1, 1},
        {"mouse opens, keyboard chooses", -1, -1,
         [](auto& b) { b.mouse(cell(0, 1, pc::kMouseLeft), 0).mouse(cell(0, 1), 50000).type("a"); }, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // A session for each case keeps the two guard keys left by one case out of the next and
        // starts the clock afresh.
        Session session;
        start(session);
        c.script(session.backend());
        // Should the call wait on, two Esc keys a minute later end it.
        session.backend().key(pc::key::Esc, 60'000'000).key(pc::key::Esc, 60'000'001);
        // No case expects a result of -1, so a call cut short before it returns can't pass for a
        // finished one.
        int menu = c.menu_in, item = c.item_in, result = -1;
        const test::Outcome out = session.run([&] { result = GetMenuChoice(&menu, &item); });
        EXPECT_FALSE(out.script_ended) << c.name << ": the call ended by itself";
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(menu, c.menu) << c.name;
        EXPECT_EQ(item, c.item) << c.name;
        // For the cases that end in Esc this count is what exposes a call that waited too long: a
        // guard Esc would also give 0, -1, -1, but would leave fewer than two keys.
        EXPECT_EQ(session.backend().keys_left(), 2u) << c.name << ": every scripted key taken, the guard's left";
    }
}

// Down opens File with item 0 marked and the second Down marks item 1, which is on row 3. Row 2 is
// compared too, to show that the mark moved off item 0.
TEST_F(MenuChoiceTest, TheMarkedItemShowsInTheBarsColoursSwappedAndStaysAfterTheChoice) {
    Session session;
    start(session);
    session.backend().keys({pc::key::Down, pc::key::Down, pc::key::Enter});
    int menu = -1, item = -1;
    session.run([&] { GetMenuChoice(&menu, &item); });
    ASSERT_EQ(shown_menu(), 0) << "the chosen menu stays shown";
    // The background comes first in make_attr, so passing the text colour there puts white 15
    // behind blue 1.
    const std::uint8_t swapped = make_attr(MenuList.txtcolor, MenuList.bgcolor, 0);
    for (int c = 0; c < kMenuMinWidth; ++c) {
        EXPECT_EQ(Session::attr(3, c), swapped) << "the marked item's row, column " << c;
        EXPECT_NE(Session::attr(2, c), swapped) << "the item above, column " << c;
    }
    EXPECT_EQ(Session::text(3, 3, 7), "Save as");
}

}  // namespace

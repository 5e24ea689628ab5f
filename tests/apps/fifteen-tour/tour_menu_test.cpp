// The toolkit tour's menus: filled from its services, driven by the keyboard
// and by the mouse, each service run and the menu back afterwards.
#include "apps/fifteen-tour/tour_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "apps/fifteen-tour/tour_services.h"
#include "platform/keyboard/key_codes.h"
#include "tests/support/mouse_cell.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"
#include "tools/tools.h"

namespace {

using test::Session;

using test::cell;

class TourMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.backend().set_has_mouse(true);
        take_menu_choice();
        isvalidmouse(0, 0, 1000);
    }
    bool screen_has(const std::string& text) const {
        for (int r = 0; r < pc::kRows; ++r)
            if (Session::row_text(r).find(text) != std::string::npos) return true;
        return false;
    }
    Session session;
    test::TempDir dir;
};

TEST_F(TourMenuTest, EveryServiceSitsInAMenuUnderItsHighlightedLetter) {
    tour::fill_menus();
    std::set<std::string> names;
    for (int m = 0; m < kMenuCount; ++m) {
        std::set<char> letters;
        ASSERT_LE(tour::items_in_menu(m), kMenuItems);
        for (int k = 0; k < tour::items_in_menu(m); ++k) {
            const tour::Service* s = tour::service_at(m, k);
            ASSERT_NE(s, nullptr);
            EXPECT_LE(std::strlen(s->item), 24u) << s->name;
            EXPECT_STREQ(menu_items(m)[k], s->item);
            EXPECT_EQ(menu_highlights(m)[k], s->highlight);
            EXPECT_NE(std::strchr(s->item, s->highlight), nullptr) << s->name << ": the letter is in the item";
            EXPECT_TRUE(letters.insert(static_cast<char>(std::tolower(s->highlight))).second)
                << s->name << ": one item per letter in a menu";
            EXPECT_TRUE(names.insert(s->name).second) << s->name;
            EXPECT_EQ(tour::find_service(s->name), s);
        }
    }
    EXPECT_EQ(names.size(), tour::services().size()) << "every service is in a menu";
    EXPECT_EQ(tour::find_service("no-such-service"), nullptr);
}

TEST_F(TourMenuTest, KeyboardOpensMenusRunsAnItemAndComesBack) {
    std::ofstream("notes.txt") << "hello tour\r\n";
    // File menu by its letter, down to "Display a file", Enter, the name,
    // a key back to the menu, Esc closes it, Esc leaves.
    session.backend().key(0x2166).key(pc::key::Down).key(pc::key::Enter);
    session.backend().type("notes.txt\rk").key(pc::key::Esc).key(pc::key::Esc);
    bool shown = false;
    EXPECT_EQ(tour::menu_loop(), 0);
    for (const pc::RecordedFrame& f : session.backend().frames())
        for (int r = 0; r < pc::kRows; ++r)
            if (test::frame_text(f.cells, r, 0, 10) == "hello tour") shown = true;
    EXPECT_TRUE(shown) << "fdisplay showed the file";
    EXPECT_EQ(shown_menu(), -1);
    EXPECT_EQ(session.backend().keys_left(), 0u);
}

TEST_F(TourMenuTest, ArrowsWalkTheMenusAndLettersRunItems) {
    // Right twice from nothing: the second menu; Left: the first; 'k'
    // does nothing in File; Esc, 'h' opens Help, 'a' runs About the tour.
    session.backend().key(pc::key::Right).key(pc::key::Right).key(pc::key::Left);
    session.backend().key(0x256B).key(pc::key::Esc).key(0x2368).key(0x1E61);
    session.backend().type("k").key(pc::key::Esc).key(pc::key::Esc);
    EXPECT_EQ(tour::menu_loop(), 0);
    bool about_shown = false;
    for (const pc::RecordedFrame& f : session.backend().frames())
        if (test::frame_text(f.cells, 0, 0, 14) == "About the tour") about_shown = true;
    EXPECT_TRUE(about_shown);
}

TEST_F(TourMenuTest, MouseOpensAMenuAndLettingGoOnAnItemRunsIt) {
    // Press on "Help" (column 41), drag to "Quit" (its third item, row 4), let go.
    pc::ScriptedBackend& b = session.backend();
    b.mouse(cell(0, 41, pc::kMouseLeft), 0).mouse(cell(3, 43, pc::kMouseLeft), 50000);
    b.mouse(cell(4, 43, pc::kMouseLeft), 100000).mouse(cell(4, 43), 150000);
    b.key(pc::key::Esc, 1000000).key(pc::key::Esc, 1000001);  // ends the tour should the choice fail
    const test::Outcome out = session.run([] { tour::menu_loop(); });
    ASSERT_TRUE(out.exit_code.has_value()) << "Quit ends the program";
    EXPECT_EQ(*out.exit_code, 0);
}

}  // namespace

// The tour learns whether there is a mouse by asking the driver (a reset),
// as any program does; while its menu runs, its services take the menu's
// answer instead of resetting the driver again.
#include <gtest/gtest.h>

#include "apps/fifteen-tour/tour_prompts.h"
#include "platform/machine.h"
#include "tests/support/session.h"
#include "tools/tools.h"

namespace {

// Where the driver says the pointer is, in driver units.
std::pair<int, int> pointer_position() {
    int button = 0, vertical = 0, horizontal = 0;
    getmousepos(&button, &vertical, &horizontal);
    return {horizontal, vertical};
}

void move_pointer_to(int x, int y) {
    pc::REGS in{}, out{};
    in.x.ax = 4;
    in.x.cx = static_cast<std::uint16_t>(x);
    in.x.dx = static_cast<std::uint16_t>(y);
    pc::int86(0x33, &in, &out);
}

TEST(TourMouseAnswer, TheDriversAnswerIsTheTours) {
    for (const bool there : {true, false}) {
        test::Session session;
        session.backend().set_has_mouse(there);
        session.run([&] {
            EXPECT_EQ(tour::ensure_mouse(), there);
            EXPECT_EQ(pc::machine().mouse.pointer_shown, there) << "the pointer is shown when there is a mouse";
        });
    }
}

TEST(TourMouseAnswer, AServiceTheMenuStartsLeavesThePointerWhereItWas) {
    test::Session session;
    session.backend().set_has_mouse(true);
    session.run([] {
        const tour::MouseAnswer answer;
        ASSERT_TRUE(answer.there());
        move_pointer_to(80, 40);
        EXPECT_TRUE(tour::need_mouse());
        EXPECT_EQ(pointer_position(), std::make_pair(80, 40)) << "the service reset the driver again";
    });
}

TEST(TourMouseAnswer, AServiceOnItsOwnAsksTheDriver) {
    test::Session session;
    session.backend().set_has_mouse(true);
    session.run([] {
        ASSERT_TRUE(tour::ensure_mouse());
        move_pointer_to(80, 40);
        EXPECT_TRUE(tour::need_mouse());
        EXPECT_EQ(pointer_position(), std::make_pair(320, 96)) << "a reset puts the pointer in the middle";
    });
}

TEST(TourMouseAnswer, NoMouseIsSaidAndTheServiceGoesBack) {
    test::Session session;
    session.keys().type("k");
    session.run([] {
        const tour::MouseAnswer answer;
        EXPECT_FALSE(answer.there());
        EXPECT_FALSE(tour::need_mouse());
    });
    EXPECT_NE(test::Session::row_text(0).find("There is no mouse here."), std::string::npos)
        << test::Session::row_text(0);
}

}  // namespace

// Every service of the tour runs to its end and comes back, given keys as a
// user would press them (Enter for an empty answer, then a key per wait).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/fifteen-tour/tour_services.h"
#include "platform/machine.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(TourServices, EachRunsToItsEndAndReturns) {
    setenv("FIFTEEN_TOUR_PASSWORD", "abc", 1);
    for (const tour::Service& s : tour::services()) {
        if (std::string(s.name) == "quit") continue;
        test::Session session;
        test::TempDir dir;
        session.backend().set_has_mouse(true);
        std::string keys = "\r";
        for (int k = 0; k < 12; ++k) keys += "k\r";
        session.keys().type(keys);
        const test::Outcome out = session.run([&] { s.run(); });
        EXPECT_FALSE(out.script_ended) << s.name << " still waited when the keys ran out";
        EXPECT_FALSE(out.exit_code.has_value()) << s.name << " ended the program";
        EXPECT_FALSE(pc::machine().graphics.active) << s.name << " left the graphics screen open";
        EXPECT_LT(session.backend().keys_left(), keys.size()) << s.name << " read no key";
    }
    unsetenv("FIFTEEN_TOUR_PASSWORD");
}

TEST(TourServices, QuitEndsTheProgramWithZero) {
    test::Session session;
    const test::Outcome out = session.run([] { tour::find_service("quit")->run(); });
    ASSERT_TRUE(out.exit_code.has_value());
    EXPECT_EQ(*out.exit_code, 0);
}

}  // namespace

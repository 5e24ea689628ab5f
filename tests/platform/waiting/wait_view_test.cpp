// What a wait tells the backend of the machine: the machine's state as it is
// at that wait, asked afresh at every wait.
#include <gtest/gtest.h>

#include "platform/bios/bios.h"
#include "platform/console/console.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse_input.h"
#include "platform/waiting/waiting.h"
#include "tests/support/session.h"

namespace {

TEST(WaitView, TellsTheMouseWantedTheStatusReadAndTheKeysWaiting) {
    test::Session session;
    session.backend().set_has_mouse(true);
    session.run([] {
        EXPECT_FALSE(pc::wait_view().mouse_wanted) << "no program has reset the driver";
        pc::REGS in{}, out{};
        in.x.ax = 0;
        pc::int86(0x33, &in, &out);
        EXPECT_TRUE(pc::wait_view().mouse_wanted);

        EXPECT_TRUE(pc::wait_view().mouse_status_read);
        pc::report_mouse({1, 1, 8, 19, pc::kMouseRight});
        EXPECT_FALSE(pc::wait_view().mouse_status_read) << "the press is not read yet";
        in.x.ax = 3;
        pc::int86(0x33, &in, &out);
        EXPECT_TRUE(pc::wait_view().mouse_status_read);

        EXPECT_FALSE(pc::wait_view().keys_waiting);
        pc::push_key(0x3920);
        EXPECT_TRUE(pc::wait_view().keys_waiting);
    });
}

// Each wait of the platform hands the backend the view as it is then; the
// backend's events reach the machine through the sink set_backend connected.
class ViewLog : public pc::ScriptedBackend {
public:
    std::vector<pc::WaitView> views;
    void wait(std::int64_t deadline_us, const pc::WaitView& view) override {
        views.push_back(view);
        ScriptedBackend::wait(deadline_us, view);
    }
};

TEST(WaitView, EveryWaitOfAPauseSeesTheKeyTheWaitBeforeDelivered) {
    ViewLog backend;
    backend.key(0x1E61, 1000).key(0x3062, 2000);
    pc::HostedMachine host(backend);
    pc::delay(5);
    ASSERT_GE(backend.views.size(), 3u);
    EXPECT_FALSE(backend.views[0].keys_waiting);
    EXPECT_TRUE(backend.views[1].keys_waiting) << "the first key came during the pause";
    EXPECT_EQ(pc::pop_key(), 0x1E61);
    EXPECT_EQ(pc::pop_key(), 0x3062);
}

}  // namespace

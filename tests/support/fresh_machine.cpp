// Every test starts on a fresh machine with no backend, whatever the test
// before it left behind: device state, a backend that is gone, a noted stop
// signal, the game's globals.
#include <gtest/gtest.h>

#include "game/board.h"
#include "platform/backend.h"
#include "platform/machine.h"
#include "platform/runtime/stop_request.h"

namespace {

class FreshMachine : public ::testing::EmptyTestEventListener {
    // Runs before the test's fixture is made, so that a fixture may prepare
    // the machine in its constructor.
    void OnTestStart(const ::testing::TestInfo&) override {
        pc::set_backend(nullptr);
        pc::reset_machine();
        pc::clear_stop_signal();
        reset_game_state();
    }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshMachine);
    return true;
}();

}  // namespace

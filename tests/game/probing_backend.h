// A scripted backend that runs a probe each time the program waits for input
// (to look at the files or the lock from outside, mid-session).
#pragma once
#include <functional>

#include "platform/scripted/scripted_backend.h"

namespace test {

class ProbingBackend : public pc::ScriptedBackend {
public:
    std::function<void()> on_wait;
    void wait(std::int64_t deadline_us, const pc::WaitView& view) override {
        if (on_wait) on_wait();
        ScriptedBackend::wait(deadline_us, view);
    }
};

// Whether another program could take the directory lock now (tried from a
// forked child without waiting).
bool directory_lock_free();

}  // namespace test

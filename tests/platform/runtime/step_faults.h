// Makes one step of the run-time's file services fail, for one test.
#pragma once
#include "platform/runtime/system_calls.h"

namespace test {

// While alive, the `occurrence`-th time (1 = the next) that `step` is about
// to run, it fails with `error` instead (a write writes part of its bytes
// first). Later occurrences run normally.
class StepFault {
public:
    // With a path, only steps on that path count (open, stat by name, rename, unlink).
    StepFault(pc::sys::Step step, int occurrence, int error, const char* path = nullptr);
    ~StepFault();
    StepFault(const StepFault&) = delete;
    StepFault& operator=(const StepFault&) = delete;
    bool fired() const;
};

}  // namespace test

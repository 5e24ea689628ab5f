/*
 * Counts the steps that match one global plan and returns the planned error at the wanted
 * occurrence, 0 otherwise. Each StepFault overwrites the plan and installs the hook; its
 * destructor clears the hook. Two alive at once would share that plan.
 */
#include "tests/platform/runtime/step_faults.h"

#include <cstring>

namespace test {

namespace {
struct Plan {
    pc::sys::Step step;
    int occurrence;
    int error;
    int seen;
    const char* path;
};
Plan plan;

int fail_planned_step(pc::sys::Step step, const char* path) {
    if (step != plan.step) return 0;
    if (plan.path != nullptr && (path == nullptr || std::strcmp(path, plan.path) != 0)) return 0;
    return ++plan.seen == plan.occurrence ? plan.error : 0;
}
}  // namespace

StepFault::StepFault(pc::sys::Step step, int occurrence, int error, const char* path) {
    plan = {step, occurrence, error, 0, path};
    pc::sys::set_step_hook(fail_planned_step);
}

StepFault::~StepFault() { pc::sys::set_step_hook(nullptr); }

bool StepFault::fired() const { return plan.seen >= plan.occurrence; }

}  // namespace test

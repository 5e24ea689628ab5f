// How every executable starts and ends: it makes its backend, runs its
// program body on a fresh machine, and returns the program's exit code with
// the speaker silent and the terminal (or window) handed back. Test sessions
// run their bodies through the same HostedMachine.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/backend.h"

namespace pc {

// Makes the backend the program runs on; throws (with the reason as its
// message) when it cannot start, e.g. when there is no terminal.
using BackendFactory = std::function<std::unique_ptr<Backend>()>;
using ProgramBody = std::function<void()>;

// How a program body ended.
struct BodyEnd {
    std::optional<int> exit_code;  // set when it ended through pc::ProgramExit
    std::exception_ptr failure;    // any other exception that left it, else null
};

// The machine on a backend, for as long as this lives: the backend is set
// and every device is in its power-on state; at the end the speaker falls
// silent and the backend is taken away again.
class HostedMachine {
public:
    explicit HostedMachine(Backend& backend);
    ~HostedMachine();
    HostedMachine(const HostedMachine&) = delete;
    HostedMachine& operator=(const HostedMachine&) = delete;

    // Runs body to its end, whichever way it ends; never throws itself.
    BodyEnd run(const ProgramBody& body);

private:
    Backend& backend_;
};

// The whole life of an executable called name: the user's locale, the
// backend from make_backend (one that cannot start is reported as
// "<name>: <reason>" on stderr, exit code 1), body on a fresh machine, and
// the backend torn down before anything is reported. Returns the code given
// to pc::exit, 0 when body returns, or 1 after reporting an exception.
int run_program(std::string_view name, const BackendFactory& make_backend, const ProgramBody& body);

}  // namespace pc

#include "platform/host/host.h"

#include <clocale>
#include <cstdio>
#include <string>

#include "platform/machine.h"

namespace pc {
namespace {

void report(std::string_view name, const std::string& what) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), what.c_str());
}

std::string describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "stopped by an unexpected error";
    }
}

}  // namespace

HostedMachine::HostedMachine(Backend& backend) : backend_(backend) {
    // The machine first: a backend may hand its first news (the shift state
    // of the keys held) as soon as it is connected.
    reset_machine();
    set_backend(&backend_);
}

HostedMachine::~HostedMachine() {
    backend_.tone(0);  // a tone still sounding stops with the program
    set_backend(nullptr);
}

BodyEnd HostedMachine::run(const ProgramBody& body) {
    BodyEnd end;
    try {
        body();
    } catch (const ProgramExit& e) {
        end.exit_code = e.code;
    } catch (...) {
        end.failure = std::current_exception();
    }
    return end;
}

int run_program(std::string_view name, const BackendFactory& make_backend, const ProgramBody& body) {
    // Before any backend: curses needs it to show line and block characters.
    std::setlocale(LC_ALL, "");
    std::unique_ptr<Backend> backend;
    try {
        backend = make_backend();
    } catch (const std::exception& e) {
        report(name, e.what());
        return 1;
    }
    if (!backend) {
        report(name, "no way to show the program was found");
        return 1;
    }

    BodyEnd end;
    {
        HostedMachine host(*backend);
        end = host.run(body);
    }
    backend.reset();  // hands the terminal back as it was found, before any report
    if (end.failure) {
        report(name, describe(end.failure));
        return 1;
    }
    return end.exit_code.value_or(0);
}

}  // namespace pc

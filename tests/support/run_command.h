// Runs a program to its end for a test, with settings added to this
// process's environment (or taken out of it), standard input from
// /dev/null, and its output and exit code kept; one that runs on for
// kCommandLimitMs is killed.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

struct CommandResult {
    int exit_code = -1;  // 128 + signal when killed; -1 when it could not start
    std::string out, err;
    bool timed_out = false;  // it was still running after kCommandLimitMs, and was killed
};

// How long a command may run before run_command kills it.
constexpr int kCommandLimitMs = 20000;

struct EnvSetting {
    std::string name;
    std::optional<std::string> value;  // nothing: removed from the environment
};

// This process's environment with settings applied, as NAME=value strings.
std::vector<std::string> environment_with(const std::vector<EnvSetting>& settings);

CommandResult run_command(const std::vector<std::string>& argv, const std::vector<EnvSetting>& settings = {});

}  // namespace test

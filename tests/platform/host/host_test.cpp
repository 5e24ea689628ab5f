// The host entry every executable starts through: the backend it makes, the
// body on a fresh machine, the exit code, the report of what went wrong, and
// the speaker and backend handed back before it returns.
#include "platform/host/host.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/video/screen_memory.h"

namespace {

// A scripted backend that notes its last tone and its end in a log the test keeps.
class LoggedBackend : public pc::ScriptedBackend {
public:
    // The log is held by reference, so it must outlive the backend. In this file it is a member of
    // the fixture, and the backend is gone before run_program returns.
    explicit LoggedBackend(std::vector<std::string>& log) : log_(log) {}
    ~LoggedBackend() override { log_.push_back("backend gone"); }
    // The tone is noted first and then passed on, so the scripted backend still does its own work
    // with it.
    void tone(int hz) override {
        log_.push_back("tone " + std::to_string(hz));
        ScriptedBackend::tone(hz);
    }

private:
    std::vector<std::string>& log_;
};

// The body is a plain function pointer, so the lambdas in the table cannot capture anything.
struct HostCase {
    const char* name;
    void (*body)();
    int exit_code;
    std::string stderr_text;
};

// A body that returns gives 0, and a ProgramExit gives its own code without a word on stderr. Any
// other exception gives 1 and one line that starts with the program's name.
const HostCase kHostCases[] = {
    {"body_returns", [] {}, 0, ""},
    {"program_exits", [] { pc::exit(3); }, 3, ""},
    {"program_exits_0", [] { pc::exit(0); }, 0, ""},
    {"ended_by_a_signal", [] { throw pc::ProgramExit{130}; }, 130, ""},
    {"unexpected_exception", [] { throw std::runtime_error("the disk caught fire"); }, 1,
     "demo: the disk caught fire\n"},
    {"exception_of_no_known_kind", [] { throw 42; }, 1, "demo: stopped by an unexpected error\n"},
    {"tone_left_sounding", [] {
         // The tone is still on when the exception leaves the body, so the "tone 0" in the log has
         // to come from run_program and not from the body.
         pc::sound(440);
         throw std::runtime_error("gone");
     }, 1, "demo: gone\n"},
};

// The plain TEST_F cases below use this fixture too. They have no parameter, so they must not call
// GetParam().
class HostEntry : public ::testing::TestWithParam<HostCase> {
protected:
    // The locale the host sets is put back, so later tests run as before.
    HostEntry() : locale_(std::setlocale(LC_ALL, nullptr)) {}
    // A later setlocale call may overwrite the string an earlier one returned, which is why the
    // name was copied into a std::string.
    ~HostEntry() override { std::setlocale(LC_ALL, locale_.c_str()); }

    std::vector<std::string> log;

    int run(void (*body)(), std::string& err) {
        ::testing::internal::CaptureStderr();
        const int code = pc::run_program(
            "demo", [this] { return std::make_unique<LoggedBackend>(log); },
            [this, body] {
                // Noted before the body is called, so the entry is there even when the body throws
                // at once.
                log.push_back("body");
                body();
            });
        err = ::testing::internal::GetCapturedStderr();
        return code;
    }

private:
    std::string locale_;
};

TEST_P(HostEntry, GivesTheExitCodeAndReportsAfterTheBackendIsGone) {
    std::string err;
    EXPECT_EQ(run(GetParam().body, err), GetParam().exit_code);
    EXPECT_EQ(err, GetParam().stderr_text);
    // This has to stop the test: with fewer than two entries, size() - 2 below would wrap round to
    // a huge index. The shortest good log is "body", "tone 0", "backend gone".
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "body");
    // Whatever the end, the speaker is silenced and then the backend torn down.
    EXPECT_EQ(log[log.size() - 2], "tone 0");
    EXPECT_EQ(log.back(), "backend gone");
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ends, HostEntry, ::testing::ValuesIn(kHostCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostEntry, ABackendThatCannotStartIsReportedAndNothingRuns) {
    ::testing::internal::CaptureStderr();
    bool ran = false;
    const int code = pc::run_program(
        "fifteen", []() -> std::unique_ptr<pc::Backend> { throw std::runtime_error("not a terminal"); },
        [&] { ran = true; });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "fifteen: not a terminal\n");
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(ran);
}

TEST_F(HostEntry, NoBackendAtAllIsReportedToo) {
    ::testing::internal::CaptureStderr();
    bool ran = false;
    // Here the maker returns a null pointer instead of throwing; it must be caught before the body
    // could use it.
    const int code = pc::run_program("fifteen", [] { return std::unique_ptr<pc::Backend>(); },
                                     [&] { ran = true; });
    EXPECT_NE(::testing::internal::GetCapturedStderr().rfind("fifteen: ", 0), std::string::npos);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(ran);
}

TEST_F(HostEntry, TheBodyRunsOnAFreshMachineOnItsBackend) {
    // The machine is dirtied first, otherwise the body would find a blank screen even if
    // run_program made no fresh one.
    pc::screen().cells[0] = 'X';
    pc::screen().text_attr = 0x4F;
    pc::ScriptedBackend* made = nullptr;
    bool fresh = false, on_it = false;
    std::string err;
    ::testing::internal::CaptureStderr();
    pc::run_program(
        "demo",
        [&] {
            auto b = std::make_unique<LoggedBackend>(log);
            // The raw pointer is taken before ownership moves to run_program. It is compared only
            // inside the body, while the backend still exists.
            made = b.get();
            return b;
        },
        [&] {
            fresh = pc::screen().cells == pc::blank_cells() && pc::screen().text_attr == pc::kDefaultAttr;
            on_it = &pc::backend() == made;
        });
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(on_it);
    EXPECT_EQ(err, "");
}

}  // namespace

// A soak of the terminal's input: the real programs (built with the
// sanitizers, for the findings to show) in pseudo-terminals, fed random
// bytes, broken escape sequences and mouse reports, floods and resizes for
// a given time, each run ended by a stop signal. It fails on a sanitizer
// report, on a program that stops answering (a resize must bring a repaint
// within a few seconds) and on any ending but the one the signal asks for
// (128 + the signal's number, within a bound).
//
//   terminal_input_soak SECONDS path/to/fifteen path/to/fifteen-tour [SEED]
//
// The game is fed everything but the three ways it may rightly end by a
// key (Ctrl+C, and 'y' or 'Y' after Esc); the tour runs services that a key
// would end (the mouse-state line, moving_txt) and is fed only input that
// can never make a key: mouse reports whole and broken, bytes that are no
// character, characters code page 437 lacks.
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/terminal/pty_program.h"

namespace {

long long now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// How long a stop signal may take to end a program (the sanitizers slow it
// down, and the machine may be busy: the figures show the real times).
constexpr long long kStopBoundMs = 1000;
// How long a program may take to answer a resize.
constexpr long long kAnswerBoundMs = 5000;
constexpr int kStartBoundMs = 15000;

struct Target {
    const char* name;
    bool game;           // else the tour
    const char* service;  // the tour's service
    std::string_view ready;
};

const Target kTargets[] = {
    {"fifteen", true, nullptr, "\033[44m"},
    {"fifteen-tour test", false, "test", "Button:"},
    // (the cursor hidden: the terminal is raw by then; what is typed before
    // goes through the kernel's line editing, which may drop bytes)
    {"fifteen-tour moving_txt", false, "moving_txt", "\033[?25l"},
};

const char* const kTerms[] = {"xterm-256color", "tmux-256color", "screen", "linux", "xterm"};

struct Stats {
    long long episodes = 0, bytes = 0, resizes = 0, floods = 0, checks = 0;
    long long max_stop_ms = 0, max_answer_ms = 0;
    long long total_stop_ms = 0;
    int failures = 0;
};

// FIFTEEN_SOAK_TRACE=file: every byte typed, for replaying a finding.
FILE* trace_file() {
    static FILE* f = std::getenv("FIFTEEN_SOAK_TRACE") ? std::fopen(std::getenv("FIFTEEN_SOAK_TRACE"), "wb") : nullptr;
    return f;
}

void trace(std::string_view bytes, std::size_t typed) {
    if (FILE* f = trace_file()) {
        std::fwrite(bytes.data(), 1, std::min(typed, bytes.size()), f);
        std::fflush(f);
    }
}

class Fuzz {
public:
    explicit Fuzz(unsigned seed) : rng_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return below(100) < percent; }

    std::string random_bytes(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(below(256)));
        return s;
    }

    std::string number() {
        switch (below(6)) {
        case 0: return "0";
        case 1: return std::to_string(below(300));
        case 2: return "2147483647";
        case 3: return "99999999999999999999";
        case 4: return std::to_string(1073741823 + below(1000));
        default: return std::to_string(below(100));
        }
    }

    std::string sgr_report(bool may_break) {
        std::string s = "\033[<" + number() + ";" + number() + ";" + number() + (chance(50) ? "M" : "m");
        if (may_break && chance(30)) {
            switch (below(4)) {
            case 0: s.resize(static_cast<std::size_t>(3 + below(static_cast<int>(s.size()) - 3))); break;
            case 1: s = "\033[<" + number() + ";" + number() + "M"; break;
            case 2: s = "\033[<" + std::string(static_cast<std::size_t>(40 + below(200)), '7'); break;
            default: s.back() = "xZ~q"[below(4)]; break;
            }
        }
        return s;
    }

    std::string old_report() {
        std::string s = "\033[M";
        for (int i = 0; i < 3; ++i) s.push_back(static_cast<char>(32 + below(224)));
        if (chance(20)) s.resize(static_cast<std::size_t>(3 + below(3)));
        return s;
    }

    std::string broken_escape() {
        static const char kParts[] = "[O<;0123456789~ABCDMmPQRS\033\x01\r";
        std::string s = "\033";
        const int n = 1 + below(12);
        for (int i = 0; i < n; ++i) s.push_back(kParts[below(sizeof kParts - 1)]);
        return s;
    }

    std::string key() {
        static const char* const kKeys[] = {"\033OA", "\033OB", "\033OC", "\033OD", "\033[A",  "\033[B", "\033OP",
                                            "\033OQ", "\033OR", "\033OS", "\033[15~", "\r",    "\177",   "a",
                                            "Z",      "1",      " ",      "\033a",  "\033[1;5A", "\t",  "\033[Z",
                                            "\xC3\xA9", "\xE6\x97\xA5", "\033",  "n",      "N"};
        return kKeys[below(sizeof kKeys / sizeof kKeys[0])];
    }

    // Bytes that never make a key: no character at all in UTF-8.
    std::string no_character(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            const int pick = below(3);
            s.push_back(static_cast<char>(pick == 0 ? 0x80 + below(0x40) : pick == 1 ? 0xC0 + below(2) : 0xF5 + below(11)));
        }
        return s;
    }

    // Something to type at the game.
    std::string for_game() {
        switch (below(8)) {
        case 0: return random_bytes(1 + below(512));
        case 1: return broken_escape();
        case 2: return sgr_report(true);
        case 3: return old_report();
        case 4: return no_character(1 + below(16));
        default: return key();
        }
    }

    // Something to type at the tour that can never make a key.
    std::string for_tour() {
        switch (below(5)) {
        case 0: return no_character(1 + below(64));
        case 1: return "\xE6\x97\xA5\xE2\x82\xAC";  // characters code page 437 lacks
        default: {
            // Whole reports, or broken ones always followed by a whole one
            // (so that none is left to its delay as a key).
            std::string s = sgr_report(true);
            return s + sgr_report(false);
        }
        }
    }

    std::mt19937 rng_;
};

// The game may rightly end on Ctrl+C, and on 'y' after Esc: never typed.
std::string safe_for_game(std::string s) {
    for (char& c : s)
        if (c == '\003' || c == 'y' || c == 'Y') c = 'x';
    return s;
}

bool sanitizer_report(const std::string& output, const std::filesystem::path& logs, std::string& what) {
    for (const char* marker : {"Sanitizer", "runtime error:", "terminate called"}) {
        const auto at = output.find(marker);
        if (at != std::string::npos) {
            what = output.substr(at >= 200 ? at - 200 : 0, 1200);
            return true;
        }
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(logs, ec)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (!text.str().empty()) {
            what = entry.path().string() + ":\n" + text.str().substr(0, 4000);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SECONDS path/to/fifteen path/to/fifteen-tour [SEED]\n", argv[0]);
        return 2;
    }
    const long long seconds = std::max(1, std::atoi(argv[1]));
    const std::string game = std::filesystem::absolute(argv[2]).string();
    const std::string tour = std::filesystem::absolute(argv[3]).string();
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10))
                                   : static_cast<unsigned>(time(nullptr));
    for (const std::string& binary : {game, tour}) {
        if (access(binary.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "terminal_input_soak: %s is not a program\n", binary.c_str());
            return 2;
        }
    }
    // Sanitizer reports into files of their own, and a finding ends the program.
    char logs_template[] = "/tmp/fifteen-soak-logs-XXXXXX";
    if (!mkdtemp(logs_template)) return 2;
    const std::filesystem::path logs = logs_template;
    const std::string log_option = "log_path=" + (logs / "report").string();
    setenv("ASAN_OPTIONS", ("detect_leaks=1:abort_on_error=0:" + log_option).c_str(), 1);
    setenv("UBSAN_OPTIONS", ("print_stacktrace=1:halt_on_error=1:" + log_option).c_str(), 1);
    setenv("LSAN_OPTIONS", "suppressions=/dev/null", 0);
    signal(SIGPIPE, SIG_IGN);

    std::printf("terminal input soak: %lld s, seed %u\n  %s\n  %s\n", seconds, seed, game.c_str(), tour.c_str());
    std::fflush(stdout);
    Fuzz fuzz(seed);
    Stats stats;
    const long long end = now_ms() + seconds * 1000;
    while (now_ms() < end && stats.failures == 0) {
        const Target& target = kTargets[fuzz.below(3) == 0 ? 1 + fuzz.below(2) : 0];
        test::PtyOptions options;
        options.term = kTerms[fuzz.below(5)];
        if (!target.game) options.args = {target.service};
        const std::string binary = target.game ? game : tour;
        test::PtyProgram program(binary, options);
        ++stats.episodes;
        if (FILE* f = trace_file()) std::fprintf(f, "\n=== episode %lld %s\n", stats.episodes, target.name);
        const auto fail = [&](const std::string& why) {
            std::printf("FAILED (episode %lld, %s, TERM=%s, seed %u): %s\n", stats.episodes, target.name,
                        options.term, seed, why.c_str());
            ++stats.failures;
        };
        if (!target.ready.empty() && !program.wait_for(target.ready, kStartBoundMs)) {
            fail("did not start");
            break;
        }
        if (target.game && fuzz.chance(70)) program.send(" ");  // on to the board
        const long long episode_end = std::min(end, now_ms() + 2000 + fuzz.below(5000));
        long long next_check = now_ms() + 1000;
        while (now_ms() < episode_end && stats.failures == 0) {
            if (program.ended()) {
                const test::Ending e = program.wait_end(0);
                fail("ended by itself, exit code " + std::to_string(e.exit_code) + ", signal " +
                     std::to_string(e.signal) + "; last output: " +
                     program.output().substr(program.output().size() - std::min<std::size_t>(program.output().size(), 300)));
                break;
            }
            const int action = fuzz.below(20);
            if (action == 0) {
                program.resize(1 + fuzz.below(300), 1 + fuzz.below(120));
                ++stats.resizes;
            } else if (action == 1) {
                // A flood: one piece again and again.
                const std::string unit = target.game ? safe_for_game(fuzz.for_game()) : fuzz.for_tour();
                std::string block;
                while (block.size() < 200000) block += unit;
                std::size_t typed = program.type_draining(block, 200 + fuzz.below(600));
                trace(block, typed);
                // Ended on a whole piece: half a report left hanging could
                // join the next into a key.
                if (const std::size_t part = typed % unit.size(); part != 0)
                {
                    const std::size_t tail = program.type_draining(std::string_view(unit).substr(part), 2000);
                    trace(std::string_view(unit).substr(part), tail);
                    typed += tail;
                }
                stats.bytes += static_cast<long long>(typed);
                ++stats.floods;
            } else if (action == 2) {
                program.read_for(fuzz.below(60));
            } else {
                const std::string bytes = target.game ? safe_for_game(fuzz.for_game()) : fuzz.for_tour();
                const std::size_t typed = program.type_draining(bytes, 1000);
                trace(bytes, typed);
                stats.bytes += static_cast<long long>(typed);
            }
            if (now_ms() >= next_check) {
                // Still answering: a resize brings a repaint (or the notice).
                program.read_for(0);
                program.mark();
                const long long asked = now_ms();
                program.resize(80 + static_cast<int>(stats.checks % 2), 25);
                ++stats.checks;
                bool answered = false;
                while (!answered && now_ms() - asked < kAnswerBoundMs && !program.ended())
                    answered = program.read_for(50) > 0 || !program.since_mark().empty();
                if (!answered) {
                    fail("no answer to a resize for " + std::to_string(kAnswerBoundMs) + " ms");
                    break;
                }
                stats.max_answer_ms = std::max(stats.max_answer_ms, now_ms() - asked);
                next_check = now_ms() + 1000;
            }
        }
        if (stats.failures) break;
        const int signals[] = {SIGTERM, SIGINT, SIGHUP};
        const int signo = signals[fuzz.below(3)];
        // The signal comes while input still floods in.
        const std::string unit = target.game ? safe_for_game(fuzz.for_game()) : fuzz.for_tour();
        const test::PtyProgram::Flood f = program.flood_then_signal(unit, 100, signo, static_cast<int>(kStopBoundMs));
        stats.bytes += static_cast<long long>(f.typed);
        std::string report;
        if (sanitizer_report(program.output(), logs, report)) {
            fail("sanitizer report:\n" + report);
            break;
        }
        if (!f.ending.ended) {
            fail("still running " + std::to_string(kStopBoundMs) + " ms after signal " + std::to_string(signo));
            break;
        }
        if (f.ending.signal != 0 || f.ending.exit_code != 128 + signo) {
            fail("ended with exit code " + std::to_string(f.ending.exit_code) + ", signal " +
                 std::to_string(f.ending.signal) + " after signal " + std::to_string(signo));
            break;
        }
        stats.max_stop_ms = std::max(stats.max_stop_ms, f.stop_ms);
        stats.total_stop_ms += f.stop_ms;
    }
    std::printf("  runs: %lld (each ended by SIGTERM, SIGINT or SIGHUP during a flood)\n", stats.episodes);
    std::printf("  typed: %.1f MB in all, %lld floods, %lld resizes, %lld answer checks\n", stats.bytes / 1e6,
                stats.floods, stats.resizes, stats.checks);
    std::printf("  stop signal to exit: max %lld ms, mean %.1f ms (bound %lld ms)\n", stats.max_stop_ms,
                stats.episodes ? static_cast<double>(stats.total_stop_ms) / static_cast<double>(stats.episodes) : 0.0,
                kStopBoundMs);
    std::printf("  resize to repaint: max %lld ms (bound %lld ms)\n", stats.max_answer_ms, kAnswerBoundMs);
    std::printf("  %s\n", stats.failures ? "FAILED" : "no sanitizer report, no stall, no other ending");
    std::error_code ec;
    std::filesystem::remove_all(logs, ec);
    return stats.failures ? 1 : 0;
}

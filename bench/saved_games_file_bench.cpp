// list_game, load_game of the last record and remove_game of one name on a
// savegame.dat of 1,000, 10,000 and 100,000 records (6, 60 and 603 MB),
// each against its anchor measured in the same run: reading the file once
// with `cat savegame.dat > /dev/null` (warm cache) for the reads (timed in
// turns with the listing, so that a change of the machine's load between
// them moves both), and a
// durable copy of it with `dd conv=fsync` (into a new file) for the
// removal, which writes the file anew and flushes it. Runs in a fresh
// directory under /tmp; prints medians of 5 runs, and for the listing each
// round's ratio to cat's and the CPU time of reading the names beside cat's
// (with the shell that runs it).
//
//   saved_games_file_bench [records...]   (default: 1000 10000 100000)
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/records/save_game_codec.h"
#include "game/records/saved_game_store.h"
#include "platform/runtime/system_calls.h"
#include "game/saved_games.h"
#include "platform/host/host.h"
#include "platform/keyboard/key_codes.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/video/screen_memory.h"

namespace {

int kRecords = 10000;
constexpr int kRuns = 5;

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// CPU time of this process (all its threads) and of its waited-for
// children (a command run through std::system), in ms.
double cpu_ms() {
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return ms(self.ru_utime) + ms(self.ru_stime) + ms(children.ru_utime) + ms(children.ru_stime);
}

// Wall and CPU times of each body, one sample a round.
struct Turns {
    std::vector<std::vector<double>> wall, cpu;
};
// kRuns rounds, each round running every body once in turn.
Turns timed_in_turns(const std::vector<std::function<void()>>& bodies) {
    Turns turns{std::vector<std::vector<double>>(bodies.size()), std::vector<std::vector<double>>(bodies.size())};
    for (int i = 0; i < kRuns; ++i) {
        for (std::size_t b = 0; b < bodies.size(); ++b) {
            const double start = now_ms(), start_cpu = cpu_ms();
            bodies[b]();
            turns.wall[b].push_back(now_ms() - start);
            turns.cpu[b].push_back(cpu_ms() - start_cpu);
        }
    }
    return turns;
}

// Each round's ratio of one body's wall time to another's, as text.
std::string round_ratios(const std::vector<double>& of, const std::vector<double>& to) {
    std::string text;
    for (std::size_t i = 0; i < of.size(); ++i) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%s%.2f", i ? " " : "", of[i] / to[i]);
        text += ratio;
    }
    return text;
}

// Median wall time of body over kRuns, with prepare (untimed) before each.
double timed(const std::function<void()>& body, const std::function<void()>& prepare = [] {}) {
    std::vector<double> samples;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        const double start = now_ms();
        body();
        samples.push_back(now_ms() - start);
    }
    return median(samples);
}

std::string record_name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "game%05d", i);
    return name;
}

void write_store(const char* path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::vector<std::uint8_t> bytes(records::kSaveGameSize);
    for (int i = 0; i < kRecords; ++i) {
        struct save_game record {};
        std::strcpy(record.name, record_name(i).c_str());
        // The first and last records have an empty log: their loads time
        // the search, not a replay.
        record.rpcount = static_cast<std::int16_t>(i == 0 || i == kRecords - 1 ? 0 : 100 + i % 900);
        for (int m = 0; m < record.rpcount; ++m) record.replay[m] = static_cast<std::int16_t>(m % 2 ? 72 : 80);
        records::encode_save_game(record, records::SaveGameBytes(bytes.data(), bytes.size()));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

// Time spent flushing to disk inside an operation: from each fsync step to
// the step after it (or to the end of the operation).
double flush_ms = 0, flush_started = -1;
int time_flushes(pc::sys::Step step, const char*) {
    if (flush_started >= 0) flush_ms += now_ms() - flush_started;
    flush_started = step == pc::sys::Step::fsync ? now_ms() : -1;
    return 0;
}
void end_flush_timing() {
    if (flush_started >= 0) flush_ms += now_ms() - flush_started;
    flush_started = -1;
}

// The characters of one row of the screen.
std::string text_of_row(int row) {
    std::string text;
    for (int col = 0; col < pc::kCols; ++col) text += static_cast<char>(pc::char_at(pc::screen().cells, row, col));
    return text;
}

void copy_file(const char* from, const char* to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    sync();  // no write-back of the copy runs in the background of a timing
}


// Runs every timing on a store of kRecords records; false if an operation failed.
bool measure() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fifteen-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    const std::filesystem::path dir = pattern;
    std::filesystem::current_path(dir);

    write_store("pristine.dat");
    copy_file("pristine.dat", "savegame.dat");
    const auto bytes = std::filesystem::file_size("savegame.dat");

    pc::ScriptedBackend backend;
    backend.record_frames(false);
    pc::HostedMachine host(backend);  // a fresh machine on this backend
    reset_game_state();

    // The durable copy goes to a new file each time, as the removal's does.
    const double dd_ms = timed(
        [] {
            if (std::system("dd if=savegame.dat of=durable.dat bs=1M conv=fsync status=none") != 0) std::exit(1);
        },
        [] {
            std::filesystem::remove("durable.dat");
            sync();
        });
    std::filesystem::remove("durable.dat");

    // The listing as the player gets it: the names read and printed into
    // the console's screen memory, scrolling it a line a name.
    int listed = 0;
    std::size_t scanned = 0;
    const Turns reads = timed_in_turns({
        [] {
            if (std::system("cat savegame.dat > /dev/null") != 0) std::exit(1);
        },
        [&] { listed = list_game(); },
        [&] { scanned = records::for_each_saved_name([](std::string_view) {}).names; },
    });
    const double cat_ms = median(reads.wall[0]), list_ms = median(reads.wall[1]), scan_ms = median(reads.wall[2]);
    const double cat_cpu_ms = median(reads.cpu[0]), scan_cpu_ms = median(reads.cpu[2]);
    const std::string last_line = record_name(kRecords - 1);
    const bool last_shown = std::memcmp(text_of_row(pc::kRows - 1).c_str(), last_line.c_str(), last_line.size()) == 0;

    int loaded = 0, loaded_first = 0;
    const std::string last = record_name(kRecords - 1), first = record_name(0);
    const double load_ms = timed([&] { loaded = load_game(last.c_str()); },
                                 [&] { backend.type("y"); });  // the answer to go on with it
    const double load_first_ms = timed([&] { loaded_first = load_game(first.c_str()); }, [&] { backend.type("y"); });

    int removed = 0;
    const std::string middle = record_name(kRecords / 2);
    std::vector<double> flushes;
    pc::sys::set_step_hook(time_flushes);
    const double remove_ms = timed(
        [&] {
            flush_ms = 0;
            removed = remove_game(middle.c_str());
            end_flush_timing();
            flushes.push_back(flush_ms);
        },
        [] { copy_file("pristine.dat", "savegame.dat"); });
    pc::sys::set_step_hook(nullptr);
    const double remove_flush_ms = median(flushes);
    const auto after = std::filesystem::file_size("savegame.dat");

    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    if (!listed || !last_shown || scanned != static_cast<std::size_t>(kRecords) || !loaded || !loaded_first || !removed ||
        after != bytes - records::kSaveGameSize) {
        std::fprintf(stderr, "an operation failed: list %d (last name on the screen: %d) load %d (first %d) remove %d\n",
                     listed, last_shown, loaded, loaded_first, removed);
        return false;
    }

    const auto goal = [](double ratio) { return ratio <= 1.3 ? "met" : "NOT met"; };
    std::printf("savegame.dat: %d records, %llu bytes; medians of %d runs, warm cache\n", kRecords,
                static_cast<unsigned long long>(bytes), kRuns);
    std::printf("  %-46s %9.2f ms   1.00x           (CPU %.2f ms)\n", "cat savegame.dat > /dev/null", cat_ms,
                cat_cpu_ms);
    std::printf("  %-46s %9.2f ms  %5.2fx of cat (goal at most 1.3x) -> %s\n", "list_game (names read and printed)",
                list_ms, list_ms / cat_ms, goal(list_ms / cat_ms));
    std::printf("  %-46s %s\n", "  each round, of cat's in the same round", round_ratios(reads.wall[1], reads.wall[0]).c_str());
    std::printf("  %-46s %9.2f ms  %5.2fx of cat (CPU %.2f ms, %.2fx of cat's)\n",
                "  reading the names alone (no console)", scan_ms, scan_ms / cat_ms, scan_cpu_ms,
                scan_cpu_ms / cat_cpu_ms);
    std::printf("  %-46s %s\n", "  each round, of cat's in the same round", round_ratios(reads.wall[2], reads.wall[0]).c_str());
    std::printf("  %-46s %9.2f ms  %5.2fx of cat\n", "  so printing them into the console", list_ms - scan_ms,
                (list_ms - scan_ms) / cat_ms);
    std::printf("  %-46s %9.2f ms  %5.2fx of cat\n", "load_game of the last record", load_ms, load_ms / cat_ms);
    std::printf("  %-46s %9.2f ms  %5.2fx of cat\n", "load_game of the first record", load_first_ms,
                load_first_ms / cat_ms);
    std::printf("  %-46s %9.2f ms   1.00x\n", "dd conv=fsync (a durable copy, new file)", dd_ms);
    std::printf("  %-46s %9.2f ms  %5.2fx of dd (goal at most 1.3x) -> %s\n", "remove_game of one name", remove_ms,
                remove_ms / dd_ms, goal(remove_ms / dd_ms));
    std::printf("  %-46s %9.2f ms  %5.2fx of dd\n", "  of which flushing the new file (fsync)", remove_flush_ms,
                remove_flush_ms / dd_ms);
    std::printf("  %-46s %9.2f ms  %5.2fx of dd\n", "  the rest: read, filter, write, rename", remove_ms - remove_flush_ms,
                (remove_ms - remove_flush_ms) / dd_ms);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::max(2, std::atoi(argv[i])));
    if (sizes.empty()) sizes = {1000, 10000, 100000};
    for (const int records : sizes) {
        kRecords = records;
        if (!measure()) return 1;
    }
    return 0;
}

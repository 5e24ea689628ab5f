// CPU of replaying a full 3000-move log on the scripted backend (frame
// recording off): load_game from savegame.dat through the 3000 key presses
// and the closing question. Prints the median of 5 runs.
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "game/board.h"
#include "game/records/save_game_codec.h"
#include "game/saved_games.h"
#include "platform/host/host.h"
#include "platform/keyboard/key_codes.h"
#include "platform/scripted/scripted_backend.h"

namespace {

// Counts CPU time across all threads of the process, so time spent blocked does not enter a
// sample.
double process_cpu_ms() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Writes a store holding one record, named "full", whose log is filled to kMaxMoves.
void write_full_log(const char* path) {
    struct save_game record {};
    std::strcpy(record.name, "full");
    // Even indexes get 80 and odd ones 72, so the log runs 80, 72, 80 and each move undoes the one
    // before; the check on hit after the replay needs every one of them to count.
    for (int i = 0; i < kMaxMoves; ++i) record.replay[i] = static_cast<std::int16_t>(i % 2 ? 72 : 80);
    record.rpcount = kMaxMoves;
    std::vector<std::uint8_t> bytes(records::kSaveGameSize);
    records::encode_save_game(record, records::SaveGameBytes(bytes.data(), bytes.size()));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main() {
    constexpr int kRuns = 5;
    std::string pattern = (std::filesystem::temp_directory_path() / "fifteen-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so dir can only be taken from it afterwards.
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path dir = pattern;
    // The store is named by a relative path, so this must come before it is written or loaded.
    std::filesystem::current_path(dir);
    write_full_log("savegame.dat");

    std::vector<double> samples;
    std::size_t frames = 0;
    for (int run = 0; run < kRuns; ++run) {
        pc::ScriptedBackend backend;
        backend.record_frames(false);
        // One key for each replayed move, then the "y" for the closing question; all are queued
        // before the clock starts.
        for (int i = 0; i < kMaxMoves; ++i) backend.key(pc::key::Space);
        backend.type("y");
        pc::HostedMachine host(backend);  // a fresh machine on this backend
        reset_game_state();
        const double start = process_cpu_ms();
        const int loaded = load_game("full");
        samples.push_back(process_cpu_ms() - start);
        frames = backend.frames().size();
        // A replay that stopped early would give a flatteringly low time, so the move count, the
        // log length and an emptied key queue must all agree.
        if (!loaded || hit != kMaxMoves || save.rpcount != kMaxMoves || backend.keys_left() != 0) {
            std::fprintf(stderr, "the replay did not run through: hit %d\n", hit);
            return 1;
        }
    }
    // Steps out of the directory before deleting it.
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);

    std::sort(samples.begin(), samples.end());
    // With 5 sorted samples this is index 2, the middle one.
    const double median = samples[samples.size() / 2];
    std::printf("replay of a %d-move log (Down/Up alternating), scripted backend, frames recorded: %zu\n",
                kMaxMoves, frames);
    // Milliseconds times 1000 over the moves: a 6 ms median over 3000 moves prints 2.00 us.
    std::printf("total CPU: median %.2f ms (min %.2f, max %.2f) over %d runs; %.2f us per replayed move\n",
                median, samples.front(), samples.back(), kRuns, median * 1000 / kMaxMoves);
    return 0;
}

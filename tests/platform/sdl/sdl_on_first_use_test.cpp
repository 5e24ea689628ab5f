// The programs do not link SDL, libsixel, libpng or zlib: a terminal game
// that shows its board and never beeps has neither SDL nor the display and
// sound libraries it brings in its memory, nor the graphics screen's; its
// first beep loads SDL (for the speaker), and the game goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/terminal/pty_program.h"
#include "tests/support/run_command.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

// Libraries that only the window, the speaker, or pictures and fonts of
// the graphics screen (sixel, PNG, gzip-compressed fonts) need.
constexpr const char* kLoadedOnUse[] = {"libSDL2",  "libX11", "libxcb",     "libasound", "libpulse",
                                        "libwayland", "libsixel", "libpng", "libz.so"};

std::string needed_libraries(const char* binary) {
    const test::CommandResult r = test::run_command({"readelf", "-d", binary});
    EXPECT_EQ(r.exit_code, 0) << "readelf failed (binutils): " << r.err;
    std::istringstream lines(r.out);
    std::string line, needed;
    while (std::getline(lines, line))
        if (line.find("(NEEDED)") != std::string::npos) needed += line + "\n";
    return needed;
}

std::string mapped_files(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str();
}

TEST(SdlOnFirstUse, NeitherProgramLinksTheWindowsOrTheSpeakersLibraries) {
    for (const char* binary : {FIFTEEN_BINARY, FIFTEEN_TOUR_BINARY}) {
        const std::string needed = needed_libraries(binary);
        EXPECT_NE(needed.find("libncursesw"), std::string::npos) << binary << ":\n" << needed;
        for (const char* library : kLoadedOnUse)
            EXPECT_EQ(needed.find(library), std::string::npos) << binary << " links " << library << ":\n" << needed;
    }
}

// Nothing is loaded that the programs do not call: no maths library (the
// compiler's driver names it for every C++ program), and no shared C++
// run-time when they carry their own, which halves the loader's work.
TEST(SdlOnFirstUse, TheProgramsNeedNoLibraryTheyDoNotCall) {
    std::vector<const char*> unwanted = {"libm.so"};
#ifdef FIFTEEN_STATIC_CXX_RUNTIME
    unwanted.insert(unwanted.end(), {"libstdc++", "libgcc_s"});
#endif
    for (const char* binary : {FIFTEEN_BINARY, FIFTEEN_TOUR_BINARY}) {
        const std::string needed = needed_libraries(binary);
        for (const char* library : unwanted)
            EXPECT_EQ(needed.find(library), std::string::npos) << binary << " links " << library << ":\n" << needed;
    }
}

// The libraries the dynamic loader opened for a program that has ended,
// as LD_DEBUG=files wrote them down (one file per process).
std::string libraries_loaded(const std::string& dir) {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("ld.", 0) != 0) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    return all;
}

TEST(SdlOnFirstUse, AGameThatNeverBeepsNeverLoadsSdlFromStartToEnd) {
    test::TempDir dir;
    const std::string log_dir = dir.path().string();
    test::ScopedEnv env;
    env.set("LD_DEBUG", "files");
    env.set("LD_DEBUG_OUTPUT", log_dir + "/ld");
    {
        test::PtyProgram game(FIFTEEN_BINARY);
        ASSERT_TRUE(game.wait_for("\033[44m")) << "no start screen";
        game.send(" ");
        ASSERT_TRUE(game.wait_for("CURRENT CONDITION")) << "no board";
        game.send("\003");  // Ctrl+C: the game ends, its speaker with it
        const test::Ending end = game.wait_end();
        ASSERT_TRUE(end.ended);
        EXPECT_EQ(end.exit_code, 130);
    }
    const std::string loaded = libraries_loaded(log_dir);
    ASSERT_NE(loaded.find("libncursesw"), std::string::npos) << "the loader wrote nothing down:\n" << loaded;
    for (const char* library : kLoadedOnUse)
        EXPECT_EQ(loaded.find(library), std::string::npos) << library << " was loaded";
}

TEST(SdlOnFirstUse, TerminalGameLoadsSdlOnlyForItsFirstBeep) {
    test::PtyProgram game(FIFTEEN_BINARY);
    ASSERT_TRUE(game.wait_for("\033[44m")) << "no start screen";
    game.send(" ");
    ASSERT_TRUE(game.wait_for("CURRENT CONDITION")) << "no board";
    const std::string before = mapped_files(game.pid());
    ASSERT_NE(before.find("libncursesw"), std::string::npos) << "not the game's memory map:\n" << before;
    for (const char* library : kLoadedOnUse)
        EXPECT_EQ(before.find(library), std::string::npos) << library << " loaded before any beep";

    game.mark();
    game.send("\033OR");  // F3 with no stored games: a notice with a beep
    ASSERT_TRUE(game.wait_for("Press Any Key", 3000)) << game.since_mark();
    // The speaker's own thread loads the library; wait for it (bounded).
    bool loaded = false;
    for (int i = 0; i < 5000 && !loaded; ++i) {
        loaded = mapped_files(game.pid()).find("libSDL2") != std::string::npos;
        if (!loaded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(loaded) << "the beep did not load SDL for the speaker";
    game.send(" ");  // leaves the notice
    game.mark();
    game.send("\033OB");  // Down: tile 13 slides into the blank
    EXPECT_TRUE(game.wait_for("13", 3000)) << "the game did not go on after the beep";
}

}  // namespace

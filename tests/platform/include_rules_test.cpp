// The rules of the platform's folders, read from the sources: a backend
// sees the machine only through the door (platform/backend.h), never
// through a device's state or accessors, so that it can be built and tested
// without a machine behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path source_root() { return fs::path(FIXTURES_DIR).parent_path().parent_path(); }

// Every "platform/..." header a source file includes.
std::vector<std::string> platform_includes(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> found;
    const std::regex include(R"(^\s*#\s*include\s*"(platform/[^"]+)\")");
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, include)) found.push_back(m[1]);
    return found;
}

std::vector<fs::path> sources_under(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const auto ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".h") files.push_back(entry.path());
    }
    return files;
}

// Headers of the machine's own: device state, device accessors, the
// services built on them.
bool machine_side(const std::string& header) {
    static const std::regex rule(
        R"(platform/(machine\.h|machine_events\.h|console/.*|bios/.*|keyboard/keyboard(_state)?\.h|)"
        R"(mouse/(mouse_state|mouse_input|mouse_driver|pointer_overlay)\.h|graphics/graphics(_state)?\.h|)"
        R"(video/screen_memory\.h|runtime/printer(_state)?\.h|waiting/(waiting|waiting_state)\.h))");
    return std::regex_match(header, rule);
}

TEST(IncludeRules, NoBackendIncludesAHeaderOfTheMachine) {
    const fs::path root = source_root();
    ASSERT_TRUE(fs::exists(root / "platform/backend.h")) << root;
    int files = 0;
    for (const char* backend : {"terminal", "window", "scripted", "web"}) {
        for (const fs::path& file : sources_under(root / "platform" / backend)) {
            ++files;
            for (const std::string& header : platform_includes(file))
                EXPECT_FALSE(machine_side(header)) << file.lexically_relative(root) << " includes " << header;
        }
    }
    EXPECT_GT(files, 20) << "the backends' sources were not found under " << root;
}

// The one Machine is the machine's own, the host entry's (which makes a
// fresh one) and the tests': every other line reaches a device through the
// accessor of that device's folder.
TEST(IncludeRules, OnlyTheMachineTheHostEntryAndTestsIncludeMachineH) {
    const fs::path root = source_root();
    int files = 0;
    for (const char* dir : {"platform", "tools", "game", "apps", "bench", "web", "examples", "fuzz"}) {
        for (const fs::path& file : sources_under(root / dir)) {
            ++files;
            const std::string name = file.lexically_relative(root).generic_string();
            if (name == "platform/machine.cpp" || name.starts_with("platform/host/")) continue;
            for (const std::string& header : platform_includes(file))
                EXPECT_NE(header, "platform/machine.h") << name << " includes the machine";
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << root;
}

TEST(IncludeRules, TheRuleKnowsAMachineHeaderFromADoorHeader) {
    for (const char* header : {"platform/machine.h", "platform/keyboard/keyboard.h", "platform/mouse/mouse_state.h",
                               "platform/graphics/graphics_state.h", "platform/video/screen_memory.h",
                               "platform/console/console_state.h", "platform/bios/bios.h",
                               "platform/waiting/waiting.h"})
        EXPECT_TRUE(machine_side(header)) << header;
    for (const char* header : {"platform/backend.h", "platform/video/text_cells.h", "platform/keyboard/key_codes.h",
                               "platform/graphics/graphics_size.h", "platform/video/cp437.h",
                               "platform/waiting/frame_hold.h"})
        EXPECT_FALSE(machine_side(header)) << header;
}

}  // namespace

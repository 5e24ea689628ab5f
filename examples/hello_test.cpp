// The example's screen checked on the headless backend: scripted keys, an
// emulated clock, the screen memory read back.
#include <cstdio>
#include <string>

#include "greeting.h"
#include "platform/host/host.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/video/screen_memory.h"

namespace {

std::string text_at(int row, int col, int length) {
    std::string out;
    for (int c = col; c < col + length; ++c) out += static_cast<char>(pc::char_at(pc::screen().cells, row, c));
    return out;
}

int failures = 0;

void expect(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "hello_test: %s\n", what);
        ++failures;
    }
}

}  // namespace

int main() {
    pc::ScriptedBackend keys;
    keys.type("q");
    pc::HostedMachine machine(keys);  // a fresh machine on the scripted backend
    int key = 0;
    const pc::BodyEnd end = machine.run([&] { key = greeting(); });

    expect(!end.exit_code && !end.failure, "the program returns by itself");
    expect(key == 'q', "the message box returns the key that dismissed it");
    expect(text_at(11, 25, 30) == "Hello from the fifteen toolkit", "the message stands in the box");
    expect(text_at(12, 25, 17) == "Press Any Key... ", "the box asks for a key");
    expect(pc::attr_at(pc::screen().cells, 0, 0) == 0x17, "the screen behind the box is blue");
    expect(!keys.tones().empty() && keys.tones().front().hz == 400, "the box beeps at 400 Hz");
    std::printf("%s\n", failures ? "hello_test: FAILED" : "hello_test: passed");
    return failures ? 1 : 0;
}

// The example's screens checked on the headless backend: scripted keys, an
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

void expect(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "hello_test: %s\n", what.c_str());
        ++failures;
    }
}

struct Case {
    const char* name;
    const char* password;  // the program's
    const char* typed;     // at the prompt, Enter included
    const char* verdict;
};

}  // namespace

int main() {
    const Case cases[] = {
        {"right password", "open sesame", "open sesame\r", "Password accepted"},
        {"wrong password", "open sesame", "open sesam\r", "Wrong password"},
        {"longer than the password", "open sesame", "open sesame!\r", "Wrong password"},
        {"no password set", nullptr, "", "Set HELLO_PASSWORD to try the prompt"},
    };
    for (const Case& c : cases) {
        pc::ScriptedBackend keys;
        keys.type(c.typed).type("q");
        pc::HostedMachine machine(keys);  // a fresh machine on the scripted backend
        int key = 0;
        const pc::BodyEnd end = machine.run([&] { key = greeting(c.password); });
        const std::string in = std::string(c.name) + ": ";

        expect(!end.exit_code && !end.failure, in + "the program returns by itself");
        expect(key == 'q', in + "the message box returns the key that dismissed it");
        const std::string verdict = c.verdict;
        expect(text_at(11, 25, static_cast<int>(verdict.size())) == verdict, in + "the box says " + verdict);
        expect(text_at(12, 25, 17) == "Press Any Key... ", in + "the box asks for a key");
        if (c.password) {
            const std::string typed = std::string(c.typed, std::string(c.typed).size() - 1);
            expect(text_at(6, 22, 15) == "Enter Password:", in + "the prompt stands above the box");
            expect(text_at(6, 37, static_cast<int>(typed.size())) == std::string(typed.size(), '*'),
                   in + "a star for each typed character, never the character");
        }
        expect(text_at(0, 0, 5) == "Hello" && text_at(0, 8, 4) == "Help", in + "the menu bar holds both titles");
        expect(pc::attr_at(pc::screen().cells, 0, 0) == 0x74 && pc::attr_at(pc::screen().cells, 0, 11) == 0x74,
               in + "each title's highlight character in red on the grey bar");
        expect(pc::attr_at(pc::screen().cells, 0, 1) == 0x70, in + "the other characters in black on grey");
        expect(pc::attr_at(pc::screen().cells, 24, 0) == 0x17, in + "the screen behind is blue");
        expect(!keys.tones().empty() && keys.tones().front().hz == 400, in + "the box beeps at 400 Hz");
    }
    std::printf("%s\n", failures ? "hello_test: FAILED" : "hello_test: passed");
    return failures ? 1 : 0;
}

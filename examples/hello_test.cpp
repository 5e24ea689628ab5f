// The example's screens checked on the headless backend: scripted keys and
// mouse reports, an emulated clock, the screens it showed read back.
#include <cstdio>
#include <functional>
#include <string>

#include "greeting.h"
#include <fifteen/platform/host/host.h>
#include <fifteen/platform/keyboard/key_codes.h>
#include <fifteen/platform/mouse/mouse_input.h>
#include <fifteen/platform/scripted/scripted_backend.h>
#include <fifteen/platform/video/screen_memory.h>

namespace {

// Characters only; colours are checked apart, through attr_at.
std::string text_at(const pc::ScreenCells& cells, int row, int col, int length) {
    std::string out;
    for (int c = col; c < col + length; ++c) out += static_cast<char>(pc::char_at(cells, row, c));
    return out;
}

// The first recorded screen that shows text at (row, col), or null.
const pc::RecordedFrame* shown(const pc::ScriptedBackend& b, int row, int col, const std::string& text) {
    // Frames are tried in the order of b.frames(), so the earliest match wins. The result points
    // into b's recording and is of use only while b lives.
    for (const pc::RecordedFrame& f : b.frames())
        if (text_at(f.cells, row, col, static_cast<int>(text.size())) == text) return &f;
    return nullptr;
}

// The pointer on a text cell, buttons held.
pc::MouseReport at(int row, int col, std::uint8_t buttons = 0) { return {row, col, col * 8, row * 480 / 25, buttons}; }

int failures = 0;

// Reports and carries on, so one run lists several failures; code that needs the condition to hold
// must still test it itself.
void expect(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "hello_test: %s\n", what.c_str());
        ++failures;
    }
}

struct Case {
    const char* name;
    const char* password;  // the program's
    std::function<void(pc::ScriptedBackend&)> script;
    const char* verdict;  // the message box's text
    int key;              // greeting's result
};

}  // namespace

int main() {
    using namespace pc::key;
    // Each script must also end the program, by Esc or Quit, since the loop below expects greeting
    // to return with no key left. The two wrong passwords miss by one character each way: 10 and
    // 12 typed against 11.
    const Case cases[] = {
        {"right password, by the keyboard", "open sesame",
         [](pc::ScriptedBackend& b) { b.type("ht").type("open sesame\r").type("q").keys({Esc, Esc}); },
         "Password accepted", 'q'},
        {"wrong password, by the arrows", "open sesame",
         [](pc::ScriptedBackend& b) { b.keys({Down, Enter}).type("open sesam\rx").keys({Esc, Esc}); },
         "Wrong password", 'x'},
        {"longer than the password, then Quit", "open sesame",
         [](pc::ScriptedBackend& b) { b.type("ht").type("open sesame!\r").type("q").type("q"); }, "Wrong password",
         'q'},
        {"no password set", nullptr, [](pc::ScriptedBackend& b) { b.type("htk").keys({Esc, Esc}); },
         "Set HELLO_PASSWORD to try the prompt", 'k'},
        {"About, by the mouse", nullptr,
         [](pc::ScriptedBackend& b) {
             // Press on "Help" (columns 8 to 13), let go over its first item.
             b.mouse(at(0, 9, pc::kMouseLeft), 0).mouse(at(2, 11, pc::kMouseLeft), 50000).mouse(at(2, 11), 100000);
             // Timed well after the last mouse report (100000), so the key finds the box already
             // open. Its low byte, 0x61, is the 'a' expected back.
             b.key(0x1E61, 1000000).key(Esc, 1000001).key(Esc, 1000002);
         },
         "A program of your own on the fifteen toolkit", 'a'},
    };
    for (const Case& c : cases) {
        // Declared before the machine that runs on it, so it is destroyed after it; its frames and
        // tones are read once the run is over.
        pc::ScriptedBackend keys;
        c.script(keys);
        pc::HostedMachine machine(keys);  // a fresh machine on the scripted backend
        // No case expects -1, so a run that ends before greeting returns fails the key check.
        int key = -1;
        const pc::BodyEnd end = machine.run([&] { key = greeting(c.password); });
        const std::string in = std::string(c.name) + ": ";

        expect(!end.exit_code && !end.failure, in + "the program returns by itself");
        // A key left over means the program ended earlier than the script did.
        expect(keys.keys_left() == 0, in + "every scripted key was read");
        expect(key == c.key, in + "the program returns the key that dismissed the last box, not " + std::to_string(key));
        const std::string verdict = c.verdict;
        // The box is long closed by now, so it is looked for among the recorded frames.
        const pc::RecordedFrame* box = shown(keys, 11, 25, verdict);
        expect(box != nullptr, in + "a box says " + verdict);
        if (box) {
            expect(text_at(box->cells, 12, 25, 17) == "Press Any Key... ", in + "the box asks for a key");
            expect(text_at(box->cells, 0, 0, 5) == "Hello" && text_at(box->cells, 0, 8, 4) == "Help",
                   in + "the menu bar holds both titles");
            // "Help" starts at column 8, so column 11 is its 'p'; "Hello" is marked at its 'H'. In
            // 0x74 the high digit is the background (grey), the low one the character (red).
            expect(pc::attr_at(box->cells, 0, 0) == 0x74 && pc::attr_at(box->cells, 0, 11) == 0x74,
                   in + "each title's highlight character in red on the grey bar");
            expect(pc::attr_at(box->cells, 0, 1) == 0x70, in + "the other characters in black on grey");
            expect(pc::attr_at(box->cells, 24, 0) == 0x17, in + "the screen behind the box is blue");
        }
        if (c.password) {
            // Without a password no prompt is expected. Its 15 characters from column 22 end at
            // 36, so typing starts at 37.
            const pc::RecordedFrame* prompt = shown(keys, 6, 22, "Enter Password:");
            expect(prompt != nullptr, in + "the prompt stands above the box");
            // Ten stars suit all the password cases, the shortest entry being "open sesam".
            const pc::RecordedFrame* stars = shown(keys, 6, 37, "**********");
            expect(stars != nullptr && text_at(stars->cells, 6, 37, 10).find_first_not_of('*') == std::string::npos,
                   in + "a star for each typed character, never the character");
        }
        // The empty test must come first, as front() needs an element.
        expect(!keys.tones().empty() && keys.tones().front().hz == 400, in + "the box beeps at 400 Hz");
    }
    std::printf("%s\n", failures ? "hello_test: FAILED" : "hello_test: passed");
    return failures ? 1 : 0;
}

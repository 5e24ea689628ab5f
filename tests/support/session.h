// A test session: the scripted backend under the host entry's machine (a
// fresh machine and fresh game state), keys from a script, and helpers to
// read the screen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/host/host.h"
#include "platform/machine.h"
#include "platform/video/screen_memory.h"
#include "platform/scripted/scripted_backend.h"

namespace test {

struct Outcome {
    std::optional<int> exit_code;  // set when the program called pc::exit
    bool script_ended = false;     // the program waited for a key the script did not have
};

class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    pc::ScriptedBackend& keys() { return backend_; }
    pc::ScriptedBackend& backend() { return backend_; }

    // Runs body as the host runs a program, until it returns, the program
    // exits, or the script runs out. Any other exception goes on to the test.
    template <class Body>
    Outcome run(Body&& body) {
        Outcome out;
        const pc::BodyEnd end = host_.run([&] {
            try {
                body();
            } catch (const pc::ScriptEnded&) {
                out.script_ended = true;
            }
        });
        out.exit_code = end.exit_code;
        if (end.failure) std::rethrow_exception(end.failure);
        return out;
    }
    // The whole game, from start-up.
    Outcome run_game();

    // The screen as it is now.
    static const pc::ScreenCells& cells() { return pc::screen().cells; }
    static std::string text(int row, int col, int length);  // characters only
    static std::string row_text(int row) { return text(row, 0, pc::kCols); }
    static std::uint8_t attr(int row, int col) { return pc::attr_at(cells(), row, col); }
    static std::uint8_t ch(int row, int col) { return pc::char_at(cells(), row, col); }
    static const pc::Cursor& cursor() { return pc::screen().cursor; }

private:
    pc::ScriptedBackend backend_;
    pc::HostedMachine host_{backend_};
};

// Text of a recorded frame.
std::string frame_text(const pc::ScreenCells& cells, int row, int col, int length);

}  // namespace test

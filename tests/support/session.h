// A test session on the scripted backend: a fresh machine and fresh game
// state, keys from a script, and helpers to read the screen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend.h"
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
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    pc::ScriptedBackend& keys() { return backend_; }
    pc::ScriptedBackend& backend() { return backend_; }

    // Runs body until it returns, the program exits, or the script runs out.
    template <class Body>
    Outcome run(Body&& body) {
        Outcome out;
        try {
            body();
        } catch (const pc::ProgramExit& e) {
            out.exit_code = e.code;
        } catch (const pc::ScriptEnded&) {
            out.script_ended = true;
        }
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
};

// Text of a recorded frame.
std::string frame_text(const pc::ScreenCells& cells, int row, int col, int length);

}  // namespace test

// A sink that keeps what a backend hands it, for tests of a backend's event
// translation without a machine behind it; an end from outside is noted
// before it unwinds as pc::ProgramExit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend.h"

namespace test {

class RecordingSink final : public pc::EventSink {
public:
    std::vector<std::uint16_t> keys;           // every key word taken, oldest first
    std::size_t key_room = SIZE_MAX;           // key words taken before the "buffer" is full
    std::vector<std::uint8_t> shift_states;    // every shift state handed, oldest first
    std::uint8_t flags = 0;                    // the shift state as handed last
    std::vector<pc::MouseReport> reports;      // every mouse report, oldest first
    int resizes = 0;
    std::optional<int> closed_with;

    bool key(std::uint16_t key_word) override {
        if (keys.size() >= key_room) return false;
        keys.push_back(key_word);
        return true;
    }
    bool shift_state(std::uint8_t value) override {
        shift_states.push_back(value);
        const bool changed = value != flags;
        flags = value;
        return changed;
    }
    void mouse(const pc::MouseReport& report) override { reports.push_back(report); }
    void resized() override { ++resizes; }

    void note_closed(int exit_code) override { closed_with = exit_code; }

    // The last mouse report; a default one when none came.
    pc::MouseReport last_report() const { return reports.empty() ? pc::MouseReport{} : reports.back(); }
};

}  // namespace test

// A scripted backend with a mouse that acts in steps: every second time the
// program polls or waits (GetResponce polls twice a pass: the keyboard, then
// the mouse), the next step happens (the pointer moves, a button goes down or
// up, a key is pressed), so the loop sees every state once.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <variant>

#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse_input.h"
#include "platform/scripted/scripted_backend.h"

namespace test {

class MouseSteps : public pc::ScriptedBackend {
public:
    bool has_mouse() const override { return true; }

    // The pointer on a text cell with these buttons held.
    MouseSteps& mouse(int row, int col, std::uint8_t buttons = 0) {
        steps_.push_back(pc::MouseReport{row, col, col * 8, row * 480 / 25, buttons});
        return *this;
    }
    MouseSteps& press(std::uint16_t key_word) {
        steps_.push_back(key_word);
        return *this;
    }
    // Each character as the key word of a US keyboard ("\r" = Enter).
    MouseSteps& typed(const std::string& text) {
        for (unsigned char ch : text) {
            const std::uint16_t word = pc::key_word_for_char(ch);
            press(word ? word : ch);
        }
        return *this;
    }
    std::size_t steps_left() const { return steps_.size(); }
    int waits() const { return waits_; }

    void wait(std::int64_t deadline_us) override {
        if (waits_++ % 2 != 0) return;
        if (steps_.empty()) {
            // Nothing more will happen: a loop that polls on would never end.
            if (keys_left() == 0 && !pc::key_waiting() && ++idle_ > kIdleLimit) throw pc::ScriptEnded{};
            pc::ScriptedBackend::wait(deadline_us);
            return;
        }
        const auto step = steps_.front();
        steps_.pop_front();
        if (const auto* m = std::get_if<pc::MouseReport>(&step)) pc::report_mouse(*m);
        else pc::push_key(std::get<std::uint16_t>(step));
    }

private:
    std::deque<std::variant<pc::MouseReport, std::uint16_t>> steps_;
    int waits_ = 0;
    int idle_ = 0;
    static constexpr int kIdleLimit = 1000;
};

}  // namespace test

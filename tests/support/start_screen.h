// What a player presses to get from start-up to the first board screen.
#pragma once
#include <cstdint>

#include "platform/scripted/scripted_backend.h"

namespace test {

// Emulated time that start-up takes before the first board.
constexpr std::int64_t kStartScreenMicroseconds = 0;

inline void pass_start_screen(pc::ScriptedBackend&) {}

}  // namespace test

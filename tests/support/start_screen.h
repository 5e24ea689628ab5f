// What a player presses to get from start-up to the first board screen.
#pragma once
#include <cstdint>

#include "platform/scripted/scripted_backend.h"

namespace test {

// Emulated time that start-up takes before the first board: the splash bar.
constexpr std::int64_t kStartScreenMicroseconds = 1500000;

// The key that ends the start screen without opening the credits.
inline void pass_start_screen(pc::ScriptedBackend& keys) { keys.key(0x3920); }

}  // namespace test

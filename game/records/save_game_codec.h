// The 6027-byte record of savegame.dat: name char[25] at 0, replay int16[3000]
// at 25, rpcount int16 at 6025; packed, little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/board.h"

namespace records {

constexpr std::size_t kSaveNameOffset = 0;
constexpr std::size_t kSaveReplayOffset = kSaveNameOffset + kNameSize;             // 25
constexpr std::size_t kSaveCountOffset = kSaveReplayOffset + 2 * kMaxMoves;        // 6025
constexpr std::size_t kSaveGameSize = kSaveCountOffset + 2;                        // 6027

// The longest name a record holds: the field less its terminator.
constexpr std::size_t kMaxGameName = kNameSize - 1;  // 24

using SaveGameBytes = std::span<std::uint8_t, kSaveGameSize>;
using ConstSaveGameBytes = std::span<const std::uint8_t, kSaveGameSize>;

// Lays the record out field by field. The name is written up to its
// terminator (at most 24 characters) and zero-filled behind it; all 3000
// log entries and rpcount are written as they stand.
void encode_save_game(const struct save_game& record, SaveGameBytes out);

// Reads a record from untrusted bytes. The result always satisfies what the
// game relies on: the name is terminated (a field without a zero byte gives
// its first 24 characters) and rpcount lies within 0..3000 (a negative count
// reads as 0, a larger one as 3000). Log entries are taken as stored; whether
// they are moves the board can make is for the replay to judge.
struct save_game decode_save_game(ConstSaveGameBytes in);

// The name of a stored record as decode_save_game would give it, without
// decoding the rest: the bytes before the first zero, at most 24.
std::string_view save_game_name(ConstSaveGameBytes in);
// The same from the name field alone (the record's first 25 bytes).
std::string_view save_game_name(std::span<const std::uint8_t, kNameSize> name_field);

// A typed or passed game name as the store uses it: cut to its first 24
// characters, the most the record's name field can hold.
std::string_view game_name_key(const char* name);

}  // namespace records

// The record size of every read and write of savegame.dat.
inline constexpr unsigned long recsize = records::kSaveGameSize;

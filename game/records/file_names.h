// The game's three files, all in the current directory. Nothing else is ever
// created there.
#pragma once

namespace records {
inline constexpr const char* kSaveGameFile = "savegame.dat";
inline constexpr const char* kTopTenFile = "topten.dat";
inline constexpr const char* kTempFile = "temp.dat";  // exists only during a rewrite
}  // namespace records

// The phrase that opens the credits screen: the one place it is set.
// It is compared with what the user types and is never shown or logged.
#pragma once

inline constexpr char kAccessPhrase[] = "Sun Rod Kit";

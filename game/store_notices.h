// The notices of the saved-game store: message boxes at row 10, column 40
// framed with asterisks, green frame, yellow on black, dismissed by any key.
#pragma once

void store_notice(const char* message);

// Texts of the store's failures. The first two are the listing's own; the
// others report what the file system refused.
inline constexpr const char* kOpenFailed = "ERROR IN OPENING FILE!!! ";
inline constexpr const char* kNoRecords = "NO RECORDS TO DISPLAY!!! ";
inline constexpr const char* kReadFailed = "ERROR IN READING FILE!!! ";
inline constexpr const char* kWriteFailed = "ERROR IN WRITING FILE!!! ";
inline constexpr const char* kSaveFailed = "ERROR IN SAVING GAME!!! ";

// When the records layer refused a file for what it is rather than for a
// failure of the disk (a link, which is never written through; a name that
// holds no regular file), prints a line at the text cursor saying so, before
// the notice that follows; `file` is the name as the player reads it
// ("SAVEGAME.DAT"). Prints nothing for any other errno value.
void print_refusal_reason(const char* file, int error);

/// \file
/// The toolkit's file utilities: each takes file names, talks to the user on
/// the console, and returns 1 when it did its work, 0 when it could not (the
/// user has been told why). binfdisplay returns 0 either way.
#pragma once

/// Types a new text file: the user's lines, until Ctrl+Z and Enter.
int fcreate(const char* fname);
/// Shows a text file on the console.
int fdisplay(const char* fname);
/// Shows a file block by block, pausing when the output reaches the
/// bottom-right cell of the screen.
int binfdisplay(const char* filename);
/// Copies the file named first (target) into the one named second (sourse),
/// which ends as an exact copy; never a file onto itself.
int fcopy(const char* target, const char* sourse);
/// Sends a text file to the printer, pausing after every 50 lines for the
/// next sheet.
int fprint(const char* fname);

/// Longest run of a typed line that fcreate holds for editing; a longer
/// line goes to the file a piece at a time and typing goes on.
constexpr int kLinePiece = 256;

// The program's files in the browser: the working directory is an
// in-memory file system (emscripten's MEMFS) that the page fills from
// IndexedDB at start (IDBFS). With ASYNCIFY, emscripten's fsync already
// stores the whole directory in IndexedDB in one transaction (all of its
// changes or none, whenever the tab dies) and returns once the browser has
// committed it. These calls add what files on a disk also guarantee:
//   - flock(LOCK_EX) waits for the browser's Web Lock over the files, which
//     every tab of the page on this origin takes in turn, and then reads
//     the game's record files again from IndexedDB, so that a tab never
//     builds on a copy another tab has replaced since; the lock is let go at
//     flock(LOCK_UN) or when the descriptor that took it is closed;
//   - a change made outside that lock (the tour's file utilities: a file
//     written and closed, renamed or deleted) is stored at once, under the
//     lock, after the record files it did not touch are read again (this
//     tab's copies of them may be older than what another tab stored).
// The run-time's file services (platform/runtime/system_calls.cpp) call
// these in the web build only.
#pragma once

namespace pc::web {

// flock on fd: LOCK_EX takes the lock (and reads the record files again),
// LOCK_UN lets it go. Returns 0, or -1 with errno.
int lock_files(int fd, int operation);

// Before fd is closed: a lock it holds is let go; a file it wrote outside
// the lock is stored.
void file_closing(int fd);

// After a rename (both paths) or an unlink (one) that succeeded outside
// the lock: stored.
void files_changed(const char* path, const char* other_path = nullptr);

}  // namespace pc::web

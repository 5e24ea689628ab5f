// The advisory lock that serialises every operation on the game's files
// between programs running in the same directory.
//
// It is taken on the current directory rather than on a data file: a rewrite
// renames temp.dat over the old file, and a lock held on the old file would no
// longer guard the new one; and both files share temp.dat, so one lock must
// cover all three. Locking the directory creates no file.
#pragma once

namespace records {

// Holds an exclusive flock() on the current directory for its lifetime,
// waiting for other holders. Re-entrant within the process: a holder nested
// inside another shares the outer one's lock. When the directory cannot be
// opened or locked (no read permission, a file system without flock), the
// operation goes on without the lock rather than fail the player's game.
class DirectoryLock {
public:
    DirectoryLock();
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Whether this process holds the lock now (false when it went unlocked).
    static bool held();
};

// Flushes the current directory's entries to disk (after a rename or a
// creation, without which the change itself can be lost in a crash).
// Returns 0 or the errno value of the failure.
int sync_current_directory();

}  // namespace records

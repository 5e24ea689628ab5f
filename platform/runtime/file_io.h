// The run-time's low-level file calls (open, read, write, close) with its
// own open flags, text and binary handles:
//   - a text handle reads with every carriage return (13) dropped and a
//     Ctrl+Z (26) ending the file, and writes each line feed (10) as 13, 10;
//   - a binary handle passes bytes unchanged.
// A handle without either mode bit is text, the run-time's default; with
// both, the text bit wins. Handles opened for reading only or writing only
// are buffered underneath (1 MB), so a program that moves a file in small
// blocks costs no more system calls than one that moves it in large ones;
// what is written reaches the file by the next write that fills the buffer,
// or at close, which reports a failure then. Every system call goes through
// the run-time's file services, with their fault hooks.
#pragma once
#include <cstddef>

namespace pc {

// Open flags, as the run-time numbers them.
enum RuntimeOpenFlags : int {
    kReadOnly = 0x0001,
    kWriteOnly = 0x0002,
    kReadWrite = 0x0004,
    kNoInherit = 0x0080,  // no program started later inherits it (always so here)
    kCreate = 0x0100,     // created, as an ordinary writable file, when missing
    kTruncate = 0x0200,
    kExclusive = 0x0400,
    kAppend = 0x0800,
    kTextMode = 0x4000,
    kBinaryMode = 0x8000,
};

// A handle, or -1 with errno set.
int open(const char* path, int flags);
// The same, for a caller that buffers for itself (the streams): no buffer
// underneath, so bytes are not copied twice.
enum class Buffering { Underneath, None };
int open(const char* path, int flags, Buffering buffering);
// Up to n bytes (after text translation); 0 at the end of the file, -1 with
// errno on a read error (never taken for the end).
int read(int handle, void* buffer, unsigned n);
// n on success (the bytes given, before translation), -1 with errno.
int write(int handle, const void* buffer, unsigned n);
// 0, or -1 when buffered bytes could not be written or the close failed
// (the handle is closed either way). Never ends the program, not even after
// a stop was asked for: the buffered bytes are still written (see
// sys::StayUntilDone), so a guard may close a handle as the program unwinds.
int close(int handle);

}  // namespace pc

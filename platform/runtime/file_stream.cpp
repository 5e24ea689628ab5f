/*
 * Gathers single characters into 4096-byte blocks for the low-level handle calls, which do any
 * line-end translation. fgetc and fputc touch the handle only when the buffer runs empty or full,
 * and a failure sets error, which stops both from then on. Written characters otherwise wait for
 * fflush or fclose, and fclose also frees the Stream.
 */
#include "platform/runtime/file_stream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/runtime/file_io.h"
#include "platform/runtime/system_calls.h"

namespace pc {

struct Stream {
    int handle = -1;
    bool reading = false, writing = false;
    bool error = false, at_end = false;
    char buffer[4096];
    unsigned start = 0, end = 0;  // unread bytes, or bytes to write [0, end)
};

namespace {
bool flush_stream(Stream& s) {
    if (!s.writing || s.end == 0) return true;
    const unsigned n = s.end;
    // Emptied even if the write fails, so a later flush does not repeat the block.
    s.end = 0;
    if (pc::write(s.handle, s.buffer, n) < 0) {
        s.error = true;
        return false;
    }
    return true;
}
}  // namespace

FILE* fopen(const char* name, const char* mode) {
    // One way only: a stream that both reads and writes is not offered.
    if (mode == nullptr || mode[0] == '\0' || std::strchr("rwa", mode[0]) == nullptr ||
        std::strspn(mode + 1, "bt") != std::strlen(mode + 1)) {
        errno = EINVAL;
        return nullptr;
    }
    // With both letters given, 'b' wins.
    int flags = std::strchr(mode, 'b') != nullptr ? kBinaryMode : kTextMode;
    switch (mode[0]) {
    case 'r': flags |= kReadOnly; break;
    case 'w': flags |= kWriteOnly | kCreate | kTruncate; break;
    default: flags |= kWriteOnly | kCreate | kAppend; break;
    }
    const int handle = pc::open(name, flags, Buffering::None);
    if (handle < 0) return nullptr;
    Stream* s = new Stream;
    s->handle = handle;
    s->reading = mode[0] == 'r';
    s->writing = !s->reading;
    return s;
}

int fgetc(FILE* s) {
    // The end is remembered: once at_end is set, the handle is not read again.
    if (!s->reading || s->at_end || s->error) return EOF;
    if (s->start == s->end) {
        const int got = pc::read(s->handle, s->buffer, sizeof s->buffer);
        if (got <= 0) {
            (got == 0 ? s->at_end : s->error) = true;
            return EOF;
        }
        s->start = 0;
        s->end = static_cast<unsigned>(got);
    }
    // Through unsigned char, so that a byte 0xFF comes back as 255 and not as -1, which is EOF.
    return static_cast<unsigned char>(s->buffer[s->start++]);
}

int fputc(int c, FILE* s) {
    if (!s->writing || s->error) return EOF;
    // A full buffer is sent only when the next character arrives, so the 4097th triggers the first
    // write.
    if (s->end == sizeof s->buffer && !flush_stream(*s)) return EOF;
    s->buffer[s->end++] = static_cast<char>(c);
    return static_cast<unsigned char>(c);
}

int ferror(FILE* s) { return s->error ? 1 : 0; }
int feof(FILE* s) { return s->at_end ? 1 : 0; }

int fflush(FILE* s) { return flush_stream(*s) ? 0 : EOF; }

int fclose(FILE* s) {
    // Never ends the program: closing is what a program does on its way out.
    const sys::StayUntilDone stay;
    // The error flag is checked too: a failed flush has already emptied the buffer, so
    // flush_stream alone would succeed here.
    bool ok = flush_stream(*s) && !s->error;
    if (pc::close(s->handle) != 0) ok = false;
    delete s;
    return ok ? 0 : EOF;
}

}  // namespace pc

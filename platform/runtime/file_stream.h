// The run-time's buffered file streams over its low-level handles: fopen
// with "r", "w", "a" (text, the default; "t" says so) or the same with "b"
// (binary); one way only. One character in or out at a time. Text streams
// translate line ends as text handles do (file_io.h).
#pragma once

namespace pc {

struct Stream;
using FILE = Stream;

// nullptr with errno when the file cannot be opened.
FILE* fopen(const char* name, const char* mode);
// The next byte (0..255), or EOF (-1) at the end of the file or on a read
// error; ferror tells them apart.
int fgetc(FILE* stream);
inline int getc(FILE* stream) { return fgetc(stream); }
// c, or EOF when it could not be written (ferror is set then).
int fputc(int c, FILE* stream);
inline int putc(int c, FILE* stream) { return fputc(c, stream); }
int ferror(FILE* stream);
int feof(FILE* stream);
// Writes what is buffered: 0, or EOF on a failure.
int fflush(FILE* stream);
// 0, or EOF when buffered bytes could not be written, a write failed
// earlier, or the close failed; the stream is gone either way. Like close,
// it never ends the program, so a guard may close a stream as it unwinds.
int fclose(FILE* stream);

}  // namespace pc

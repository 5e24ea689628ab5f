// File utilities on the run-time's file calls and the console.
#include "tools/file_utils.h"

#include <sys/stat.h>

#include <string>

#include "platform/console/console.h"
#include "platform/runtime/file_io.h"
#include "platform/runtime/file_stream.h"
#include "platform/runtime/printer.h"
#include "platform/runtime/system_calls.h"
#include "tools/tools.h"

namespace {

constexpr int kBlock = 512;
constexpr int kSheetLines = 50;
constexpr char kCtrlZ = 26, kCtrlD = 4;
constexpr const char* kCopyReadFailed = "\nCan't Read Target File!!!\nPress Any Key...";
constexpr const char* kCopyWriteFailed = "\nCan't Write Sourse File!!!\nPress Any Key...";

// Closes a stream or handle on every way out (a closed terminal unwinds).
struct StreamGuard {
    pc::FILE* stream;
    ~StreamGuard() {
        if (stream != nullptr) pc::fclose(stream);
    }
    int close() {
        const int result = pc::fclose(stream);
        stream = nullptr;
        return result;
    }
};
struct HandleGuard {
    int handle;
    ~HandleGuard() {
        if (handle >= 0) pc::close(handle);
    }
    int close() {
        const int result = pc::close(handle);
        handle = -1;
        return result;
    }
};

void tell_and_wait(const char* text) {
    pc::printf("%s", text);
    pc::getch();
}

// One line from the keyboard into file, echoed, with Backspace editing.
// The line is held in pieces of kLinePiece characters: a full piece goes to
// the file and typing goes on, so a line of any length is kept whole while
// the memory it takes stays bounded (Backspace edits the piece being typed).
// Ctrl+Z (or Ctrl+D) marks the end of the input: what was typed before it
// on the line is kept, what follows it is not. Returns false when a write
// failed; *ended tells whether the input ended.
bool type_line(pc::FILE* file, bool* ended) {
    std::string piece;
    bool marked = false;  // an end mark went to the file with an earlier piece
    auto flush_piece = [&](bool whole_line) {
        const std::size_t mark = piece.find_first_of(std::string{kCtrlZ, kCtrlD});
        const std::size_t keep = marked ? 0 : mark == std::string::npos ? piece.size() : mark;
        for (std::size_t k = 0; k < keep; ++k)
            if (pc::fputc(static_cast<unsigned char>(piece[k]), file) == EOF) return false;
        if (mark != std::string::npos) marked = true;
        piece.clear();
        if (whole_line && !marked && pc::fputc('\n', file) == EOF) return false;
        return true;
    };
    for (;;) {
        const int ch = pc::getch();
        if (ch == 0) {  // a key without a character: its scan code follows
            pc::getch();
            continue;
        }
        if (ch == '\r' || ch == '\n') {
            pc::putch_plain('\n');
            *ended = marked || piece.find_first_of(std::string{kCtrlZ, kCtrlD}) != std::string::npos;
            return flush_piece(true);
        }
        if (ch == '\b') {
            if (piece.empty()) continue;
            const bool mark = piece.back() == kCtrlZ || piece.back() == kCtrlD;
            piece.pop_back();
            for (int k = mark ? 2 : 1; k > 0; --k) pc::cputs_plain("\b \b");
            continue;
        }
        const bool mark = ch == kCtrlZ || ch == kCtrlD;
        if (!mark && (ch < 0x20 || ch == 0x7F)) continue;
        if (static_cast<int>(piece.size()) >= kLinePiece && !flush_piece(false)) return false;
        piece += static_cast<char>(ch);
        if (mark) pc::cputs_plain(ch == kCtrlZ ? "^Z" : "^D");
        else pc::putch_plain(static_cast<char>(ch));
    }
}

}  // namespace

int fcreate(const char* fname) {
    StreamGuard file{pc::fopen(fname, "w")};
    if (file.stream == nullptr) {
        pc::printf("\n");
        pc::puts("\nCannot Open File!!!");
        tell_and_wait("\nPress Any Key...");
        return 0;
    }
    pc::printf("\nData Input:\n");
    bool ended = false;
    bool written = true;
    while (written && !ended) written = type_line(file.stream, &ended);
    if (file.close() != 0 || !written) {
        tell_and_wait("\nCannot Write File!!!\nPress Any Key...");
        return 0;
    }
    return 1;
}

int fdisplay(const char* fname) {
    pc::printf("\nContent of File %s:\n", fname);
    StreamGuard file{pc::fopen(fname, "r")};
    if (file.stream == nullptr) {
        pc::printf("\n\t\tCANNOT OPEN FILE");
        return 0;
    }
    int c;
    while ((c = pc::getc(file.stream)) != EOF) pc::putch_plain(static_cast<char>(c));
    if (pc::ferror(file.stream)) {
        pc::printf("\n\t\tCANNOT READ FILE");
        return 0;
    }
    file.close();
    return 1;
}

int binfdisplay(const char* filename) {
    HandleGuard in{pc::open(filename, pc::kReadOnly | pc::kTextMode | pc::kBinaryMode)};
    if (in.handle == -1) {
        tell_and_wait("Error in Opening File\nPress Any Key...");
        return 0;
    }
    char buf[kBlock];
    int bytes;
    int row = 0, column = 0;
    while ((bytes = pc::read(in.handle, buf, sizeof buf)) >= 1) {
        for (int k = 0; k < bytes; ++k) {
            pc::putch_plain(buf[k]);
            get_cur_pos(&row, &column);
            if (row == 24 && column == 79) {
                tell_and_wait("\nPress Any Key...");
                gotorc(0, 0);
            }
        }
    }
    if (bytes < 0) tell_and_wait("\nError in Reading File\nPress Any Key...");
    return 0;
}

int fcopy(const char* target, const char* sourse) {
    HandleGuard in{pc::open(target, pc::kReadOnly | pc::kBinaryMode)};
    if (in.handle == -1) {
        tell_and_wait("\nCan't Open Target File!!!\nPress Any Key...");
        return 0;
    }
    // The first block is read before the copy is touched: a name that opens
    // but cannot be read (a directory, a file of the kernel that refuses
    // reads) leaves the copy as it was, as cp does.
    char buffer[kBlock];
    int bytes = pc::read(in.handle, buffer, sizeof buffer);
    if (bytes < 0) {
        tell_and_wait(kCopyReadFailed);
        return 0;
    }
    // Opened without emptying it: it is emptied only once it is known to be
    // another file than the one read (any name, hard link or symbolic link).
    HandleGuard out{pc::open(sourse, pc::kWriteOnly | pc::kNoInherit | pc::kCreate | pc::kBinaryMode)};
    if (out.handle == -1) {
        tell_and_wait("\nCan't Open Sourse File!!!\nPress Any Key...");
        return 0;
    }
    struct stat from {}, to {};
    if (pc::sys::fstat(in.handle, &from) != 0 || pc::sys::fstat(out.handle, &to) != 0) {
        tell_and_wait("\nCan't Open Sourse File!!!\nPress Any Key...");
        return 0;
    }
    if (from.st_dev == to.st_dev && from.st_ino == to.st_ino) {
        tell_and_wait("\nCan't Copy A File Onto Itself!!!\nPress Any Key...");
        return 0;
    }
    // Only a regular file has an old tail to lose; a device is written as it is.
    if (S_ISREG(to.st_mode) && pc::sys::ftruncate(out.handle, 0) != 0) {
        tell_and_wait(kCopyWriteFailed);
        return 0;
    }
    for (; bytes > 0; bytes = pc::read(in.handle, buffer, sizeof buffer)) {
        if (pc::write(out.handle, buffer, static_cast<unsigned>(bytes)) != bytes) {
            tell_and_wait(kCopyWriteFailed);
            return 0;
        }
    }
    if (bytes < 0) {
        tell_and_wait(kCopyReadFailed);
        return 0;
    }
    in.close();
    if (out.close() != 0) {
        tell_and_wait(kCopyWriteFailed);
        return 0;
    }
    return 1;
}

// A job left in the middle (the program ends at the pause for the next
// sheet) does not leave its printer command running behind the program.
struct PrinterJobGuard {
    ~PrinterJobGuard() { pc::printer_abandon(); }
};

int fprint(const char* fname) {
    const PrinterJobGuard job;
    StreamGuard file{pc::fopen(fname, "r")};
    if (file.stream == nullptr) {
        pc::printf("\n\t\tCANNOT OPEN FILE!!!");
        return 0;
    }
    int linecount = 0;
    int c;
    while ((c = pc::getc(file.stream)) != EOF) {
        if (c == '\n' && ++linecount == kSheetLines) {
            // The sheet goes to the printer before the user changes paper.
            if (!pc::printer_flush()) break;
            pc::printf("\nPlace Next Sheet And Press Any Key...");
            pc::getch();
            linecount = 0;
        }
        pc::printer_put(static_cast<char>(c));
    }
    const bool read_failed = pc::ferror(file.stream) != 0;
    file.close();
    const bool printed = pc::printer_close();
    if (!printed) {
        pc::printf("\nPrinter Not Ready: %s", pc::printer_error().c_str());
        tell_and_wait("\nPress Any Key...");
        return 0;
    }
    if (read_failed) {
        pc::printf("\n\t\tCANNOT READ FILE!!!");
        return 0;
    }
    return 1;
}

// The printer stream (the run-time's stdprn): bytes pass unchanged and in
// order to the system's printer, which is, in this order:
//   - the device file named by FIFTEEN_PRINTER_DEVICE (it must exist; it is
//     written to at its end, never created);
//   - the command named by FIFTEEN_PRINTER, its words split at blanks (no
//     quoting), found on PATH and started without a shell, fed through a pipe;
//   - otherwise the CUPS command "lp -s".
// The printer is reached with the first byte that is flushed, so an empty
// print job starts nothing. Its standard output is discarded (it would land
// on the screen); its standard error is kept to tell why it failed.
#pragma once
#include <string>

namespace pc {

// Queues one byte (sent by the next flush, or when the queue is long).
void printer_put(char c);

// Sends what is queued, reaching the printer first if need be. False when
// the printer cannot be reached or refused a byte; the reason is
// printer_error(), and later bytes are dropped until printer_close().
bool printer_flush();

// Flushes, ends the stream and, for a command, waits for it. True when every
// byte was handed over and the command ended with status 0. The stream is
// closed afterwards either way (the next byte reaches the printer anew).
// A stop asked for while bytes wait for a command that reads nothing, or
// while its end is awaited, ends the command and then the program
// (pc::ProgramExit), as a stop ends any other wait.
bool printer_close();

// Lets the stream go at once, without sending what is queued: a printer
// command still running is ended (asked to, then made to after a second).
// For a program that leaves in the middle of a job (a stop at a key wait);
// after printer_close it does nothing.
void printer_abandon();

// Why the printer failed ("" when it did not).
const std::string& printer_error();

// The command used when FIFTEEN_PRINTER is not set.
inline constexpr const char* kDefaultPrinterCommand = "lp -s";

}  // namespace pc

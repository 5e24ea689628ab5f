// The text screen's password prompt.
#include "platform/console/console.h"
#include "tools/password.h"
#include "tools/secret_compare.h"
#include "tools/tools.h"

namespace {
constexpr int kEnter = 13, kBackspace = 8;
// The text and its terminator fit: input ends by itself after 127 characters.
constexpr int kBufferSize = 128;
}  // namespace

int get_pw(int row, int column, const char* truepw) {
    static char buffer[kBufferSize];
    gotorc(row, column);
    pc::cputs_plain("Enter Password:");
    int i = 0;
    int letter = 0;
    while (i < kBufferSize - 1 && letter != kEnter) {
        letter = pc::getch();
        if (letter == kBackspace) {
            if (i > 0) {
                buffer[--i] = '\0';
                pc::cputs_plain("\b \b");
            }
        } else if (letter != kEnter) {
            // A key without a character comes as 0 and then its scan code:
            // two characters, two stars.
            buffer[i++] = static_cast<char>(letter);
            pc::putch_plain('*');
        }
    }
    buffer[i] = '\0';
    const bool same = typed_text_equals(buffer, static_cast<std::size_t>(i), truepw);
    // Nothing reads the text after the comparison: it does not stay in memory.
    wipe(buffer, sizeof buffer);
    return same ? 1 : 0;
}

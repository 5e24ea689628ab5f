// The hidden credits screen: asks for the access phrase, then animates the
// credit lines in one of four modes until a key is pressed (mode 0 also ends
// by itself after one sweep). The key that ends it is left waiting.
#include <cstring>

#include "platform/console/console.h"
#include "tools/access_phrase.h"
#include "tools/tools.h"

// The credit, contact and suggestion lines (43, 32 and 39 characters: the
// credits screen's positions follow from these lengths); rows 3 to 9 empty.
char strabout[10][80] = {
    "This Program Developed BY The fifteen Team.",
    "e-mail:fifteen.tiles@example.org",
    "If Any Suggessions Feel Free Contact Me",
};

namespace {

constexpr std::size_t kLineSize = 50;  // the typed line: 49 characters and the NUL
static_assert(sizeof kAccessPhrase <= kLineSize);

struct Credits {
    int dilay, bg_color, fg_color, blink;

    void draw(int row, int column, int line) const {
        print2vdu(row, column, strabout[line], bg_color, fg_color, blink);
    }
    void pause() const { pc::delay(static_cast<unsigned>(dilay > 0 ? dilay : 0)); }
};

int len(int line) { return static_cast<int>(std::strlen(strabout[line])); }

// The test at the start of every step: a waiting key ends the animation,
// and stays waiting for whoever reads the keyboard next.
bool key_pressed() {
    if (!pc::kbhit()) return false;
    setdefaultmode();
    return true;
}

// Mode 0: line 0 at every position of rows 0 to 23, once.
int sweep(const Credits& credits) {
    for (int i = 0; i <= 23; ++i) {
        for (int j = 0; j <= 79; ++j) {
            if (key_pressed()) return 0;
            credits.draw(i, j, 0);
            credits.pause();
            cls();
        }
    }
    setdefaultmode();
    return 0;
}

// Mode 1: line 0 sliding along the top row, back to the left edge when it
// would pass the right one.
int slide(const Credits& credits) {
    for (int j = 0;; ++j) {
        if (key_pressed()) return 0;
        if (static_cast<unsigned>(j) >= static_cast<unsigned>(79 - len(0))) j = 0;
        credits.draw(0, j, 0);
        credits.pause();
        cls();
    }
}

// Mode 2: line 0 falling down the middle of the screen.
int fall(const Credits& credits) {
    for (;;) {
        for (int i = 0; i <= 23; ++i) {
            if (key_pressed()) return 0;
            credits.draw(i, 39 - len(0) / 2, 0);
            credits.pause();
            cls();
        }
    }
}

// Mode 3: the three lines rising from the bottom edge, two rows apart, each
// step with a tone 10 Hz lower than the last (230 Hz down to 10 Hz).
int rise(const Credits& credits) {
    for (;;) {
        for (int i = 23; i >= 1; --i) {
            if (key_pressed()) return 0;
            credits.draw(i, 39 - len(0) / 2, 0);
            credits.draw(i + 2, 39 - len(1) / 2, 1);
            credits.draw(i + 4, 39 - len(2) / 2, 2);
            pc::sound(static_cast<unsigned>(10 * i));
            credits.pause();
            pc::nosound();
            cls();
        }
    }
}

int invalid_mode() {
    pc::printf("Invalid mode,Please set correct value to the variable mode");
    pc::getch();
    setdefaultmode();
    return 0;
}

}  // namespace

int about(int mode, int dilay, int bg_color, int fg_color, int blink) {
    char real_secret_word[kLineSize];
    char secret_word[kLineSize];
    std::strcpy(real_secret_word, kAccessPhrase);

    setdefaultmode();
    write2vdu(0, 0, '?', 0, 14, 0);
    // The read is bounded by the buffer; end of input counts as a wrong line.
    if (pc::gets(secret_word, sizeof secret_word) == nullptr) return 0;
    if (std::strcmp(secret_word, real_secret_word) != 0) return 0;

    const Credits credits{dilay, bg_color, fg_color, blink};
    switch (static_cast<unsigned>(mode)) {
    case 0: return sweep(credits);
    case 1: return slide(credits);
    case 2: return fall(credits);
    case 3: return rise(credits);
    default: return invalid_mode();
    }
}

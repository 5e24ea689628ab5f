// The graphics screen's password prompt: a framed scene, six characters at
// most, the verdict, and the loading bar after a right one.
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "tools/curtains.h"
#include "tools/password.h"
#include "tools/secret_compare.h"

namespace {
constexpr int kEnter = 13;
constexpr int kMaxCharacters = 6;
}  // namespace

int get_password(const char* heading, const char* correctpassword) {
    using namespace pc;
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 640, 480);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    setcolor(1);
    outtextxy(56, 8, heading);
    setfillstyle(LINE_FILL, 6);
    bar(56, 48, 552, 52);

    setfillstyle(LINE_FILL, 8);
    close_curtains(112, 112, 512, 312, 15, 65, 25, 250, 10);

    setcolor(14);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    outtextxy(120, 128, "Enter password : ");
    setcolor(11);
    outtextxy(120, 232, "NOT MORE THAN 6 CHARECTORS");
    setcolor(15);

    // Keys are read without echo: the console would otherwise draw each
    // typed character on the screen (and leave it in the text screen).
    char pass[20];
    int a = 0;
    int c = 312;
    for (;;) {
        const int key = getch();
        if (key == kEnter || a == kMaxCharacters) break;
        pass[a++] = static_cast<char>(key);
        c += 15;
        outtextxy(c, 132, "*");
    }
    pass[a] = '\0';
    const bool same = typed_text_equals(pass, static_cast<std::size_t>(a), correctpassword);
    wipe(pass, sizeof pass);

    if (same) {
        outtextxy(152, 184, "Password Accepted");
        loading(8, 1);
        return 0;
    }
    outtextxy(152, 184, "Wrong Password!!!");
    setcolor(15);
    getch();
    return 1;
}

// Cost of the graphics screen's heaviest calls, on the scripted backend:
// one outtextxy of 26 triplex characters at size 3, one step of a moving
// text (two lines drawn, then drawn again in the background colour a pixel
// further left, as moving_txt does; triplex at size 4 and the 8x8 font),
// and one bar over the whole screen. Each is timed over many calls; the
// median of 15 runs is printed, with the calls and the time behind it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "platform/host/host.h"
#include "platform/scripted/scripted_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class Call>
void measure(const char* what, int calls, Call call) {
    std::vector<double> per_call;
    double total_ms = 0;
    for (int run = 0; run < 15; ++run) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) call(i);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        total_ms += ms;
        per_call.push_back(ms * 1000.0 / calls);
    }
    std::sort(per_call.begin(), per_call.end());
    std::printf("%-46s %8.2f us per call   (median of 15 runs of %d calls; %.1f ms in all)\n", what,
                per_call[per_call.size() / 2], calls, total_ms);
}

}  // namespace

int main() {
    pc::ScriptedBackend backend;
    const pc::HostedMachine host(backend);  // a fresh machine on this backend
    pc::initgraph(nullptr, nullptr, "");
    if (!pc::stroked_font(pc::TRIPLEX_FONT)) {
        std::fprintf(stderr, "rowmant.jhf not found in %s: install hershey-fonts-data\n", pc::hershey_directory().c_str());
        return 1;
    }
    const char* text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 3);
    std::printf("graphics screen 640x480, 16 colours\n");
    std::printf("text \"%s\": %d x %d pixels\n", text, pc::textwidth(text), pc::textheight(text));
    measure("outtextxy, 26 triplex characters, size 3", 2000, [&](int i) {
        pc::setcolor(i);
        pc::outtextxy(20, 200, text);
    });
    // From the right edge to past the left one, as the slide goes.
    auto moving_step = [](int i) {
        const int x = 640 - i % 680;
        pc::setcolor(14);
        pc::outtextxy(x, 150, "The fifteen puzzle");
        pc::outtextxy(x, 260, "slides in from the right");
        pc::setcolor(pc::getbkcolor());
        pc::outtextxy(x, 150, "The fifteen puzzle");
        pc::outtextxy(x, 260, "slides in from the right");
    };
    pc::setbkcolor(1);
    pc::setfillstyle(pc::SOLID_FILL, 1);
    pc::bar(0, 0, 639, 479);
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 4);
    measure("moving text step, triplex size 4 (4 outtextxy)", 2040, moving_step);
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    measure("moving text step, 8x8 font (4 outtextxy)", 2040, moving_step);
    pc::setfillstyle(pc::SOLID_FILL, 4);
    measure("bar(0, 0, 639, 479), solid", 500, [](int i) {
        pc::setfillstyle(pc::SOLID_FILL, i);
        pc::bar(0, 0, 639, 479);
    });
    measure("bar(0, 0, 639, 479), line pattern", 500, [](int i) {
        pc::setfillstyle(pc::LINE_FILL, i);
        pc::bar(0, 0, 639, 479);
    });
    pc::closegraph();
    return 0;
}

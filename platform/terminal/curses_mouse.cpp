#include "platform/terminal/curses_mouse.h"

#include "platform/hot_path.h"
#include "platform/terminal/terminfo_output.h"

namespace pc::terminal {
namespace {

// Motion reports while a button is held, and at every motion.
constexpr char kMotionOn[] = "\033[?1002h\033[?1003h";
constexpr char kMotionOff[] = "\033[?1003l\033[?1002l";

}  // namespace

CursesMouse::CursesMouse() {
    const std::string kmous = capability("kmous");
    available_ = !kmous.empty();
    if (!available_) return;
    // Buttons (and SGR where the terminal reports so) as terminfo's XM
    // turns them on and off; without XM, as curses itself would.
    const std::string xm = capability("XM");
    const bool sgr = kmous == "\033[<";
    const std::string buttons_on = !xm.empty() ? with_parameters(xm, 1) : sgr ? "\033[?1006;1000h" : "\033[?1000h";
    const std::string buttons_off = !xm.empty() ? with_parameters(xm, 0) : sgr ? "\033[?1006;1000l" : "\033[?1000l";
    on_bytes_ = buttons_on + kMotionOn;
    off_bytes_ = kMotionOff + buttons_off;
}

CursesMouse::~CursesMouse() { want(false); }

PC_HOT_PATH void CursesMouse::want(bool wanted) {
    wanted = wanted && available_;
    if (wanted == on_) return;
    on_ = wanted;
    if (on_) {
        write_all(on_bytes_);
    } else {
        write_all(off_bytes_);
        tracker_.reset();
    }
}

void CursesMouse::event(const MouseEvent& e) {
    if (on_) tracker_.event(e);
}

PC_HOT_PATH bool CursesMouse::deliver(EventSink& sink) {
    const auto reports = tracker_.take_reports();
    for (const MouseReport& r : reports) sink.mouse(r);
    return !reports.empty();
}

}  // namespace pc::terminal

#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/graphics/fonts.h"
#include "platform/video/pc_palette.h"
#include "platform/waiting/frame_hold.h"
#include "platform/web/dom_input.h"
#include "platform/window/blink.h"
#include "platform/window/screen_painter.h"

// The page's side. Each call goes to Module.fifteen, which web/page.js sets up.
EM_ASYNC_JS(void, page_wait_for_event, (double timeout_ms), { await Module.fifteen.waitForEvent(timeout_ms); });

// Takes the page's oldest event: returns its kind (0: none) and fills
// fields (repeat, modifier flags, x, y, buttons) and code (the DOM key code).
EM_JS(int, page_take_event, (int* fields, char* code, int code_size), {
    const e = Module.fifteen.takeEvent();
    if (!e) return 0;
    const at = fields >> 2;
    HEAP32[at] = e.repeat ? 1 : 0;
    HEAP32[at + 1] = e.flags | 0;
    HEAP32[at + 2] = e.x | 0;
    HEAP32[at + 3] = e.y | 0;
    HEAP32[at + 4] = e.buttons | 0;
    stringToUTF8(e.code || "", code, code_size);
    return e.kind;
});

EM_JS(void, page_paint, (const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h), {
    Module.fifteen.paint(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, x, y, w, h);
});

EM_JS(void, page_pointer_shown, (int shown), { Module.fifteen.pointerShown(shown != 0); });

EM_JS(void, page_tone, (int hz), { Module.fifteen.tone(hz); });

EM_JS(void, page_program_ended, (int code), { Module.fifteen.programEnded(code); });

namespace pc {
namespace {

using win::Rect;
using win::Size;

// The page's event kinds (web/page.js).
enum EventKind { kNone = 0, kKeyDown = 1, kKeyUp = 2, kPointer = 3, kFocus = 4 };

// The modifier flags' bits in an event (web/page.js).
web::DomKeyFlags flags_of(int bits) {
    web::DomKeyFlags f;
    f.shift = bits & 1;
    f.ctrl = bits & 2;
    f.alt = bits & 4;
    f.caps_lock = bits & 8;
    f.num_lock = bits & 16;
    f.scroll_lock = bits & 32;
    return f;
}

win::PcFont pc_font() {
    const BitmapFont* font = console_font_8x16();
    if (!font) throw std::runtime_error("the PC font is missing from the page's files");
    win::PcFont pc = win::pc_font_of(*font);
    pc.source = "console-data default8x16";
    return pc;
}

// The palette as canvas pixels: bytes R, G, B, A in memory, read as one
// little-endian word.
win::MappedPalette canvas_palette() {
    win::MappedPalette p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const std::uint32_t rgb = kPalette[i];
        p[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
    return p;
}

class WebBackend final : public Backend {
public:
    WebBackend() : font_(pc_font()), painter_(font_), colours_(canvas_palette()) {}

    ~WebBackend() override { page_tone(0); }

    void present(const FrameView& frame) override {
        // The frame already held (a program that only polls presents it at
        // every poll) is neither copied again nor repainted.
        if (!hold_.take(frame)) return;
        if (frame.pointer.shown != host_pointer_hidden_) {
            host_pointer_hidden_ = frame.pointer.shown;
            page_pointer_shown(host_pointer_hidden_ ? 0 : 1);
        }
    }

    void wait(std::int64_t deadline_us, const WaitView&) override {
        for (;;) {
            const bool input = take_events();
            const std::int64_t now = now_us();
            const bool due = hold_.due(now, deadline_us);
            const bool blink_turned = painter_.blinks() && win::blink_phase(now) != shown_phase_;
            if (due || blink_turned) show(now);
            if (input || now >= deadline_us) return;
            std::int64_t wake = deadline_us;
            if (painter_.blinks()) wake = std::min(wake, win::next_blink_change_us(now));
            page_wait_for_event(wake == kNoDeadline ? -1.0 : static_cast<double>(wake - now) / 1000.0);
        }
    }

    std::int64_t now_us() override { return static_cast<std::int64_t>(emscripten_get_now() * 1000.0); }

    void tone(int hz) override { page_tone(hz > 0 ? hz : 0); }

    bool has_mouse() const override { return true; }

private:
    void show(std::int64_t now) {
        const Size screen = win::screen_size(hold_.frame().graphics);
        canvas_.resize(static_cast<std::size_t>(screen.w) * screen.h);
        const win::Target target{canvas_.data(), screen.w, screen};
        const win::BlinkPhase phase = win::blink_phase(now);
        for (const Rect& r : painter_.paint(hold_.frame(), phase, colours_, 0xFF000000u, target))
            page_paint(reinterpret_cast<const std::uint8_t*>(canvas_.data()), screen.w, screen.h, r.x, r.y, r.w, r.h);
        shown_phase_ = phase;
        hold_.sent(now);
    }

    // Takes the page's events up to the first key word: the program sees
    // each key before the next is taken, as with keys typed one after
    // another. Returns whether any was input for the program.
    bool take_events() {
        bool input = false;
        std::array<int, 5> fields{};
        std::array<char, 32> code{};
        for (;;) {
            const int kind = page_take_event(fields.data(), code.data(), static_cast<int>(code.size()));
            if (kind == kNone) return input;
            const web::DomKeyFlags flags = flags_of(fields[1]);
            if (kind == kKeyDown || kind == kKeyUp) {
                const web::PcKeyEvent e = input_.key(kind == kKeyDown, code.data(), flags, fields[0] != 0);
                input = events().shift_state(e.shift_state) || input;
                if (e.word) {
                    events().key(*e.word);
                    return true;
                }
            } else if (kind == kPointer) {
                events().mouse(web::DomInput::mouse(fields[2], fields[3], fields[4], hold_.frame().graphics));
                return true;  // one report a wait, so a press and its release are both seen
            } else if (kind == kFocus) {
                input = events().shift_state(input_.shift_state(flags)) || input;
            }
        }
    }

    win::PcFont font_;
    win::ScreenPainter painter_;
    win::MappedPalette colours_;
    web::DomInput input_;
    std::vector<std::uint32_t> canvas_;
    FrameHold hold_;
    bool host_pointer_hidden_ = false;
    win::BlinkPhase shown_phase_{};
};

}  // namespace

std::unique_ptr<Backend> make_web_backend() { return std::make_unique<WebBackend>(); }

void web_program_ended(int exit_code) { page_program_ended(exit_code); }

}  // namespace pc

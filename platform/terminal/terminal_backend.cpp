#include "platform/terminal/terminal_backend.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/audio/speaker.h"
#include "platform/machine.h"
#include "platform/mouse/mouse_input.h"
#include "platform/terminal/curses_keyboard.h"
#include "platform/terminal/curses_mouse.h"
#include "platform/terminal/curses_painter.h"
#include "platform/terminal/curses_session.h"
#include "platform/terminal/graphics_painter.h"
#include "platform/terminal/terminal_signals.h"

namespace pc {
namespace {

using terminal::CursesKeyboard;
using terminal::CursesMouse;
using terminal::CursesPainter;
using terminal::CursesSession;
using terminal::GraphicsPainter;
using terminal::InputReport;
using terminal::TerminalSignals;

// Exit code when the terminal closes under the program.
constexpr int kTerminalGoneExit = 1;

// How often a program that only polls for keys gets its frame shown.
constexpr std::int64_t kPollFrameIntervalUs = 20000;

// The graphics screen is sent at most this often (a sixel picture costs a
// few milliseconds to encode; half blocks far less).
constexpr std::int64_t kSixelFrameIntervalUs = 100000;
constexpr std::int64_t kHalfBlockFrameIntervalUs = 20000;

class TerminalBackend final : public Backend {
public:
    TerminalBackend()
        : painter_(session_.depth(), session_.unicode(), session_.columns(), session_.rows()),
          graphics_painter_(session_.depth(), session_.unicode()),
          keyboard_(session_.esc_delay_us()) {
        signals_.install(session_.restore_bytes(), session_.shell_modes());
        too_small_ = is_too_small();
        keyboard_.set_mouse(&mouse_);
        // The audio device comes up in the background from now on, so that
        // the first tone is heard from its start.
        speaker_ = open_speaker();
    }

    ~TerminalBackend() override {
        speaker_->tone(0);
        // Members then go in reverse order: the speaker, curses (endwin hands
        // the terminal back), and last the signal dispositions.
    }

    // The frame is sent when the program really waits (see wait), so that a
    // poll between a clear and the next drawing (the credits test for a key
    // at every step) never shows the cleared screen for an instant.
    void present(const FrameView& frame) override {
        // The frame already held (a program that only polls presents it at
        // every poll) needs no repaint.
        if (present_graphics(frame)) return;
        if (have_frame_ && frame.cells == frame_ && frame.cursor == cursor_) return;
        frame_ = frame.cells;
        cursor_ = frame.cursor;
        have_frame_ = true;
        unsent_ = true;
    }

    void wait(std::int64_t deadline_us) override {
        // The terminal reports the mouse only while a program has reset the driver.
        mouse_.want(machine().mouse.installed);
        // One read for each time the poll finds input: all that is there,
        // decoded at once. A stop signal is looked at after every read, so
        // that no flood of input can keep the program from ending.
        bool readable = false;
        bool polled = false;
        for (;;) {
            // Keys typed while the terminal is too small to show the game
            // would act unseen: they are dropped.
            const InputReport in = keyboard_.read_available(readable, now_us(), !too_small_);
            readable = false;
            if (const int signo = TerminalSignals::stop_signal()) throw ProgramExit{128 + signo};
            if (in.interrupt) throw ProgramExit{128 + SIGINT};
            if (in.ended) throw ProgramExit{kTerminalGoneExit};
            const bool resized = TerminalSignals::take_resize();
            if (resized) on_resize();
            // Button states a click left are handed over one a wait, once the
            // program has read the last change.
            if (mouse_status_read() && mouse_.deliver()) return;
            if (in.keys || resized) return;

            const std::int64_t now = now_us();
            // A mere poll sends the frame only when the program has not
            // waited for a while (a loop that only polls still shows).
            if (now < deadline_us || now - last_sent_us_ >= kPollFrameIntervalUs) send_frame(now);
            // Input is looked for once even when the deadline has passed.
            if (now >= deadline_us && polled) return;

            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.wake_fd(), POLLIN, 0}};
            timespec timeout{};
            // A held Esc is let go when its delay is over, even if the
            // program waits for nothing else.
            // So is a graphics frame held back by its interval.
            const std::int64_t wake_us = std::min({deadline_us, keyboard_.deadline_us(),
                                                   graphics_ && unsent_ ? next_graphics_us_ : kNoDeadline});
            const int rc = ::ppoll(fds, signals_.wake_fd() >= 0 ? 2 : 1,
                                   poll_timeout(now, wake_us, timeout), nullptr);
            polled = true;
            if (rc < 0 && errno != EINTR) throw ProgramExit{kTerminalGoneExit};
            if (rc <= 0) continue;
            if (fds[1].revents) signals_.drain_wake_fd();
            // Input still waiting is read before a hang-up ends the program.
            readable = fds[0].revents & POLLIN;
            if (!readable && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) throw ProgramExit{kTerminalGoneExit};
        }
    }

    std::int64_t now_us() override {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    }

    void tone(int hz) override {
        speaker_->tone(hz > 0 ? hz : 0);
    }

    bool has_mouse() const override { return mouse_.available(); }

private:
    bool is_too_small() const { return session_.columns() < kCols || session_.rows() < kRows; }

    // The time left until the deadline (none once it has passed: the poll
    // only looks); null for no deadline.
    static const timespec* poll_timeout(std::int64_t now, std::int64_t deadline, timespec& ts) {
        if (deadline == kNoDeadline) return nullptr;
        const std::int64_t us = std::max<std::int64_t>(deadline - now, 0);
        ts.tv_sec = static_cast<time_t>(us / 1000000);
        ts.tv_nsec = static_cast<long>(us % 1000000) * 1000;
        return &ts;
    }

    // While the graphics screen is on it is shown instead of the text
    // cells (kept for when it closes). True when the frame is taken care of.
    bool present_graphics(const FrameView& frame) {
        if (!frame.graphics) {
            if (!graphics_) return false;
            // Back to text: the terminal shows the picture, so every cell goes again.
            graphics_ = false;
            painter_.invalidate(session_.columns(), session_.rows());
            unsent_ = true;
            return false;
        }
        frame_ = frame.cells;
        cursor_ = frame.cursor;
        have_frame_ = true;
        if (!graphics_) {
            if (!sixel_known_) {
                sixel_ = terminal::terminal_shows_sixel();
                sixel_known_ = true;
            }
            graphics_painter_.invalidate();
            pixels_.clear();
        }
        graphics_ = true;
        // Read when the frame goes out: the program draws nothing while it
        // waits, so the screen then is the one presented now.
        graphics_screen_ = frame.graphics;
        unsent_ = true;
        return true;
    }

    void send_frame(std::int64_t now) {
        if (!unsent_ || !have_frame_) return;
        if (graphics_ && !too_small_) {
            if (now < next_graphics_us_) return;
            next_graphics_us_ = now + (sixel_ ? kSixelFrameIntervalUs : kHalfBlockFrameIntervalUs);
        }
        unsent_ = false;
        last_sent_us_ = now;
        if (too_small_) {
            if (!notice_shown_) show_notice();
            return;
        }
        paint();
    }

    void paint(bool again = false) {
        if (!graphics_) {
            painter_.paint(frame_, cursor_);
            return;
        }
        const std::vector<std::uint8_t>& now = graphics_screen_->pixels;
        if (now.size() != static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight) return;
        // A program that only polls presents the same picture again and again.
        if (!again && now == pixels_) return;
        pixels_ = now;
        if (sixel_) graphics_painter_.paint_sixel(pixels_.data());
        else graphics_painter_.paint_half_blocks(pixels_.data(), session_.columns(), session_.rows());
    }

    void show_notice() {
        painter_.paint_notice(session_.columns(), session_.rows());
        notice_shown_ = true;
    }

    void on_resize() {
        session_.read_size();
        too_small_ = is_too_small();
        painter_.invalidate(session_.columns(), session_.rows());
        if (too_small_) {
            show_notice();
            return;
        }
        notice_shown_ = false;
        graphics_painter_.invalidate();
        if (have_frame_) paint(true);
    }

    TerminalSignals signals_;  // first: notes the dispositions curses will change
    CursesSession session_;
    CursesPainter painter_;
    GraphicsPainter graphics_painter_;
    CursesKeyboard keyboard_;
    CursesMouse mouse_;  // after curses: turns the reports off before curses ends
    std::unique_ptr<Speaker> speaker_;

    ScreenCells frame_{};
    Cursor cursor_{};
    bool have_frame_ = false;
    bool graphics_ = false;               // the graphics screen is on
    const GraphicsState* graphics_screen_ = nullptr;  // the machine's graphics screen
    std::vector<std::uint8_t> pixels_;    // the picture last sent
    std::int64_t next_graphics_us_ = 0;   // the next graphics frame may go then
    bool sixel_ = false, sixel_known_ = false;
    bool unsent_ = false;
    std::int64_t last_sent_us_ = 0;
    bool too_small_ = false;
    bool notice_shown_ = false;
};

}  // namespace

std::unique_ptr<Backend> make_terminal_backend() { return std::make_unique<TerminalBackend>(); }

}  // namespace pc

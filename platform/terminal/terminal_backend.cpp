#include "platform/terminal/terminal_backend.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/audio/speaker.h"
#include "platform/hot_path.h"
#include "platform/terminal/curses_keyboard.h"
#include "platform/terminal/curses_mouse.h"
#include "platform/terminal/curses_painter.h"
#include "platform/terminal/curses_session.h"
#include "platform/terminal/graphics_painter.h"
#include "platform/terminal/picture_query.h"
#include "platform/terminal/terminfo_output.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/waiting/frame_hold.h"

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

// The graphics screen is sent at most this often (a sixel or PNG picture
// costs a few milliseconds to encode; symbol art far less).
constexpr std::int64_t kPixelFrameIntervalUs = 100000;
constexpr std::int64_t kSymbolFrameIntervalUs = 20000;
// How much later than its interval allows a graphics frame may go, to go
// at the end of the program's wait instead of waking for it alone.
constexpr std::int64_t kGraphicsFrameSlackUs = 10000;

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
    PC_HOT_PATH void present(const FrameView& frame) override {
        switch_screen(frame.pixels != nullptr);
        // The frame already held (a program that only polls presents it at
        // every poll) needs no repaint.
        hold_.take(frame);
    }

    PC_HOT_PATH void wait(std::int64_t deadline_us, const WaitView& view) override {
        // The terminal reports the mouse only while a program has reset the driver.
        mouse_.want(view.mouse_wanted);
        // A wait with time ahead is the program really waiting, to its end:
        // the frame held is due in it even once the deadline has come (a
        // frame held back by its interval goes at the end of the wait).
        const std::int64_t waits_until = deadline_us > now_us() ? kNoDeadline : deadline_us;
        // One read for each time the poll finds input: all that is there,
        // decoded at once. A stop signal is looked at after every read, so
        // that no flood of input can keep the program from ending.
        bool readable = false;
        bool quiet = false;  // the last poll found nothing to read
        bool polled = false;
        for (;;) {
            // Keys typed while the terminal is too small to show the game
            // would act unseen: they are dropped.
            const InputReport in = keyboard_.read_available(readable, quiet, now_us(), !too_small_, events());
            readable = quiet = false;
            if (const int signo = TerminalSignals::stop_signal()) events().closed(128 + signo);
            if (in.interrupt) events().closed(128 + SIGINT);
            if (in.ended) events().closed(kTerminalGoneExit);
            const bool resized = TerminalSignals::take_resize();
            if (resized) {
                on_resize();
                events().resized();
            }
            // Button states a click left are handed over one a wait, once the
            // program has read the last change.
            if (view.mouse_status_read && mouse_.deliver(events())) return;
            if (in.keys || resized) return;

            const std::int64_t now = now_us();
            // A mere poll sends the frame only when the program has not
            // waited for a while (a loop that only polls still shows).
            if (hold_.due(now, waits_until)) send_frame(now, deadline_us);
            // Input is looked for once even when the deadline has passed.
            if (now >= deadline_us && polled) return;

            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.wake_fd(), POLLIN, 0}};
            timespec timeout{};
            // A held Esc is let go when its delay is over, even if the
            // program waits for nothing else.
            // So is a graphics frame held back by its interval, unless the
            // wait ends soon after that anyway (a program stepping an
            // animation): the frame goes then, with one wake-up instead of two.
            const bool frame_waits = graphics_ && hold_.unsent() && deadline_us - next_graphics_us_ > kGraphicsFrameSlackUs;
            const std::int64_t wake_us =
                std::min({deadline_us, keyboard_.deadline_us(), frame_waits ? next_graphics_us_ : kNoDeadline});
            const int rc = ::ppoll(fds, signals_.wake_fd() >= 0 ? 2 : 1,
                                   poll_timeout(now, wake_us, timeout), nullptr);
            polled = true;
            if (rc < 0 && errno != EINTR) events().closed(kTerminalGoneExit);
            quiet = rc == 0;
            if (rc <= 0) continue;
            if (fds[1].revents) signals_.drain_wake_fd();
            // Input still waiting is read before a hang-up ends the program.
            readable = fds[0].revents & POLLIN;
            quiet = !readable;
            if (!readable && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) events().closed(kTerminalGoneExit);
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
    // cells (held for when it closes). Going from one to the other, the
    // terminal's picture of the old screen is no longer what it shows.
    void switch_screen(bool graphics) {
        if (graphics == graphics_) return;
        graphics_ = graphics;
        if (!graphics) {
            // Back to text: the terminal shows the picture, so every cell goes again.
            if (const std::string away = graphics_painter_.leave(picture_); !away.empty()) terminal::write_all(away);
            painter_.invalidate(session_.columns(), session_.rows());
            return;
        }
        if (!picture_known_) {
            picture_ = terminal::terminal_picture(session_.unicode());
            picture_known_ = true;
        }
        graphics_painter_.invalidate();
        picture_sent_ = 0;
    }

    void send_frame(std::int64_t now, std::int64_t deadline_us) {
        if (!hold_.unsent()) return;
        if (graphics_ && !too_small_) {
            if (now < next_graphics_us_) return;
            // The interval counts from when the frame was due to go: the end
            // of the wait it went at, not the moment this process woke after
            // it, so that a program stepping at a steady pace has its frame
            // due again exactly at a later step's end, however late each
            // wake-up is (else a frame falls due just after a step's end and
            // goes at the next poll, showing that step half drawn).
            const std::int64_t due_at = std::max(std::min(now, deadline_us), now - kGraphicsFrameSlackUs);
            next_graphics_us_ = due_at + (terminal::is_pixel_mode(picture_) ? kPixelFrameIntervalUs : kSymbolFrameIntervalUs);
        }
        hold_.sent(now);
        if (too_small_) {
            if (!notice_shown_) show_notice();
            return;
        }
        paint();
    }

    void paint(bool again = false) {
        if (!graphics_) {
            painter_.paint(hold_.frame().cells, hold_.frame().cursor);
            return;
        }
        const std::vector<std::uint8_t>& now = hold_.frame().graphics_pixels;
        if (now.size() != static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight) return;
        // A frame whose text changed under the graphics screen brings no new picture.
        if (!again && hold_.pictures_taken() == picture_sent_) return;
        picture_sent_ = hold_.pictures_taken();
        graphics_painter_.paint(now, hold_.frame().graphics_texts, picture_, geometry(), hold_.graphics_changed());
        hold_.graphics_seen();
    }

    terminal::TerminalGeometry geometry() const {
        terminal::TerminalGeometry t{session_.columns(), session_.rows(), 0, 0};
        winsize ws{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0 && ws.ws_xpixel > 0 &&
            ws.ws_ypixel > 0) {
            t.cell_w = ws.ws_xpixel / ws.ws_col;
            t.cell_h = ws.ws_ypixel / ws.ws_row;
        }
        return t;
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
        if (hold_.holds()) paint(true);
    }

    TerminalSignals signals_;  // first: notes the dispositions curses will change
    CursesSession session_;
    CursesPainter painter_;
    GraphicsPainter graphics_painter_;
    CursesKeyboard keyboard_;
    CursesMouse mouse_;  // after curses: turns the reports off before curses ends
    std::unique_ptr<Speaker> speaker_;

    FrameHold hold_;
    bool graphics_ = false;               // the graphics screen is on
    std::uint64_t picture_sent_ = 0;      // the hold's picture last sent (0: none yet)
    std::int64_t next_graphics_us_ = 0;   // the next graphics frame may go then
    terminal::PictureMode picture_ = terminal::PictureMode::HalfBlocks;  // how this terminal shows the graphics screen
    bool picture_known_ = false;
    bool too_small_ = false;
    bool notice_shown_ = false;
};

}  // namespace

std::unique_ptr<Backend> make_terminal_backend() { return std::make_unique<TerminalBackend>(); }

}  // namespace pc

#include "platform/terminal/mouse_reports.h"

#include <algorithm>
#include <array>

namespace pc::terminal {
namespace {

// Longer than any real SGR report (three numbers of a few digits each):
// bytes that go on past it without an end are not a report.
constexpr std::size_t kLongestSgrReport = 64;
// A number is kept no larger than this, however many digits it has.
constexpr int kLargestNumber = 99999;

constexpr int kButtonMask = 3, kNoButton = 3, kMotion = 32, kWheel = 64;

MouseEvent event_for(int code, int row, int col, bool release) {
    const int button = code & kButtonMask;
    MouseEvent e{MouseAction::motion, 0, row, col};
    if (code & (kWheel | kMotion) || code >= 128) {
        // Motion (with or without a button held), the wheel and buttons
        // beyond the third move the pointer and change no button.
        return e;
    }
    if (release) {
        e.action = MouseAction::release;
        e.button = button == kNoButton ? 0 : button + 1;
    } else if (button == kNoButton) {
        e.action = MouseAction::release;  // the older encoding's release names no button
    } else {
        e.action = MouseAction::press;
        e.button = button + 1;
    }
    return e;
}

// Bytes that do not begin a report: their first byte is dropped.
MouseDecoding not_a_report() {
    MouseDecoding d;
    d.status = MouseDecoding::Malformed;
    d.length = 1;
    return d;
}

}  // namespace

bool begins(std::string_view bytes, std::string_view prefix) {
    const std::size_t n = std::min(bytes.size(), prefix.size());
    return bytes.substr(0, n) == prefix.substr(0, n);
}

MouseDecoding decode_sgr_mouse(std::string_view bytes) {
    MouseDecoding d;
    if (!begins(bytes, kSgrMousePrefix)) return not_a_report();
    std::array<int, 3> numbers{};
    std::size_t count = 0;
    bool digits = false;
    std::size_t i = kSgrMousePrefix.size();
    for (; i < bytes.size() && i < kLongestSgrReport; ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9') {
            if (count < numbers.size()) numbers[count] = std::min(numbers[count] * 10 + (c - '0'), kLargestNumber);
            digits = true;
        } else if (c == ';') {
            ++count;
            digits = false;
        } else if (c >= 0x40 && c <= 0x7E) {
            // A final byte ends the sequence: a report when it is M or m
            // after three numbers; otherwise dropped whole, as any unknown
            // sequence is.
            d.length = i + 1;
            if ((c == 'M' || c == 'm') && count == 2 && digits) {
                d.status = MouseDecoding::Complete;
                d.event = event_for(numbers[0], numbers[2] - 1, numbers[1] - 1, c == 'm');
            } else {
                d.status = MouseDecoding::Malformed;
            }
            return d;
        } else {
            // Any other byte (a control, a byte beyond ASCII) breaks it off;
            // that byte begins what follows.
            d.status = MouseDecoding::Malformed;
            d.length = i;
            return d;
        }
    }
    if (i >= kLongestSgrReport) {
        // Too long for a report: dropped, with the numbers that go on after
        // it and the final byte that ends it, if it has come.
        while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
        if (i < bytes.size() && bytes[i] >= 0x40 && bytes[i] <= 0x7E) ++i;
        else if (i == bytes.size()) d.goes_on = true;
        d.status = MouseDecoding::Malformed;
        d.length = i;
    }
    return d;
}

MouseDecoding decode_old_mouse(std::string_view bytes) {
    MouseDecoding d;
    if (!begins(bytes, kOldMousePrefix)) return not_a_report();
    constexpr std::size_t kLength = kOldMousePrefix.size() + 3;
    if (bytes.size() < kLength) return d;
    const auto byte = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
    d.status = MouseDecoding::Complete;
    d.length = kLength;
    // Bytes below the offsets (a terminal's overflow past column 223) are cell 0.
    d.event = event_for(std::max(byte(3) - 32, 0), std::max(byte(5) - 33, 0), std::max(byte(4) - 33, 0), false);
    return d;
}

}  // namespace pc::terminal

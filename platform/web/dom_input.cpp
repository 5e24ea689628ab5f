#include "platform/web/dom_input.h"

#include <array>
#include <utility>

#include "platform/window/mouse_position.h"

namespace pc::web {
namespace {

// The DOM's names for the keys of a PC keyboard, with their USB usages
// (the UI Events code values are defined by those usages).
constexpr std::pair<std::string_view, int> kNamedCodes[] = {
    {"Enter", 0x28},        {"Escape", 0x29},        {"Backspace", 0x2A},     {"Tab", 0x2B},
    {"Space", 0x2C},        {"Minus", 0x2D},         {"Equal", 0x2E},         {"BracketLeft", 0x2F},
    {"BracketRight", 0x30}, {"Backslash", 0x31},     {"Semicolon", 0x33},     {"Quote", 0x34},
    {"Backquote", 0x35},    {"Comma", 0x36},         {"Period", 0x37},        {"Slash", 0x38},
    {"CapsLock", 0x39},     {"PrintScreen", 0x46},   {"ScrollLock", 0x47},    {"Pause", 0x48},
    {"Insert", 0x49},       {"Home", 0x4A},          {"PageUp", 0x4B},        {"Delete", 0x4C},
    {"End", 0x4D},          {"PageDown", 0x4E},      {"ArrowRight", 0x4F},    {"ArrowLeft", 0x50},
    {"ArrowDown", 0x51},    {"ArrowUp", 0x52},       {"NumLock", 0x53},       {"NumpadDivide", 0x54},
    {"NumpadMultiply", 0x55}, {"NumpadSubtract", 0x56}, {"NumpadAdd", 0x57},  {"NumpadEnter", 0x58},
    {"Numpad0", 0x62},      {"NumpadDecimal", 0x63}, {"IntlBackslash", 0x64}, {"ControlLeft", 0xE0},
    {"ShiftLeft", 0xE1},    {"AltLeft", 0xE2},       {"ControlRight", 0xE4},  {"ShiftRight", 0xE5},
    {"AltRight", 0xE6},
};

// "KeyA".."KeyZ", "Digit1".."Digit0", "F1".."F12", "Numpad1".."Numpad9":
// runs of consecutive usages.
int numbered_code(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') return 0x04 + (code[3] - 'A');
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
        return code[5] == '0' ? 0x27 : 0x1E + (code[5] - '1');
    if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '1' && code[6] <= '9') return 0x59 + (code[6] - '1');
    if ((code.size() == 2 || code.size() == 3) && code[0] == 'F') {
        int n = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        if (code[1] != '0' && n >= 1 && n <= 12) return 0x3A + (n - 1);
    }
    return 0;
}

}  // namespace

int usb_usage_of_dom_code(std::string_view code) {
    if (const int usb = numbered_code(code)) return usb;
    for (const auto& [name, usb] : kNamedCodes)
        if (name == code) return usb;
    return 0;
}

win::HostModifiers DomInput::modifiers(const DomKeyFlags& flags) {
    // The DOM's flag is the truth about "some Shift is held"; the sides seen
    // say which. A flag with no side seen (pressed before the page had the
    // focus) counts as the left key.
    auto side = [](bool flag, bool& left, bool& right) {
        if (!flag) left = right = false;
        else if (!left && !right) left = true;
    };
    side(flags.shift, held_.left_shift, held_.right_shift);
    side(flags.ctrl, held_.left_ctrl, held_.right_ctrl);
    side(flags.alt, held_.left_alt, held_.right_alt);
    win::HostModifiers m = held_;
    m.caps_lock = flags.caps_lock;
    m.num_lock = flags.num_lock;
    m.scroll_lock = flags.scroll_lock;
    return m;
}

PcKeyEvent DomInput::key(bool down, std::string_view code, const DomKeyFlags& flags, bool repeat) {
    const int usb = usb_usage_of_dom_code(code);
    switch (usb) {
    case 0xE0: held_.left_ctrl = down; break;
    case 0xE4: held_.right_ctrl = down; break;
    case 0xE1: held_.left_shift = down; break;
    case 0xE5: held_.right_shift = down; break;
    case 0xE2: held_.left_alt = down; break;
    case 0xE6: held_.right_alt = down; break;
    default: break;
    }
    // The flags of a modifier's own event describe the state before it on
    // some browsers and after it on others: the key itself decides.
    DomKeyFlags now = flags;
    if (usb == 0xE0 || usb == 0xE4) now.ctrl = held_.ctrl();
    if (usb == 0xE1 || usb == 0xE5) now.shift = held_.shift();
    if (usb == 0xE2 || usb == 0xE6) now.alt = held_.alt();
    const win::HostModifiers mods = modifiers(now);
    PcKeyEvent event;
    if (usb != 0) event.word = down ? keyboard_.key_down(usb, mods, repeat) : keyboard_.key_up(usb, mods);
    event.shift_state = keyboard_.shift_state(mods);
    return event;
}

std::uint8_t DomInput::shift_state(const DomKeyFlags& flags) { return keyboard_.shift_state(modifiers(flags)); }

MouseReport DomInput::mouse(int x, int y, int dom_buttons, bool graphics_shown) {
    std::uint8_t buttons = 0;
    if (dom_buttons & 1) buttons |= kMouseLeft;
    if (dom_buttons & 2) buttons |= kMouseRight;
    if (dom_buttons & 4) buttons |= kMouseMiddle;
    return win::mouse_report_at({x, y}, graphics_shown, buttons);
}

}  // namespace pc::web

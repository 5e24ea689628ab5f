// The browser's key and pointer events as the PC's: DOM key codes to key
// words by key position, modifiers from the event's flags and the sides
// seen, the shift-state byte, and pointer positions to mouse reports.
#include "platform/web/dom_input.h"

#include <gtest/gtest.h>

#include "platform/keyboard/keyboard.h"

namespace {

using pc::web::DomInput;
using pc::web::DomKeyFlags;
using pc::web::usb_usage_of_dom_code;

// Scripted keydowns and keyups go through a DomInput, and each answer is compared on its key word,
// which may be absent, and its shift-state byte. The object remembers between events which side of
// a modifier went down and which keypad digits were typed under Alt, so those tests send several
// events in order to one instance. The key code lookup and the mouse conversion need no instance
// and are checked from plain tables.
DomKeyFlags flags(bool shift = false, bool ctrl = false, bool alt = false) {
    DomKeyFlags f;
    f.shift = shift;
    f.ctrl = ctrl;
    f.alt = alt;
    return f;
}

// A code without a PC key gives 0. Names match whole and by case: F01, Keya and arrowup give 0
// although F1, KeyA and ArrowUp give a usage.
TEST(DomKeyCodes, NameTheKeysOfAPcKeyboardByPlace) {
    const struct {
        const char* code;
        int usb;
    } cases[] = {
        {"KeyA", 0x04},       {"KeyZ", 0x1D},         {"Digit1", 0x1E},       {"Digit9", 0x26},
        {"Digit0", 0x27},     {"Enter", 0x28},        {"Escape", 0x29},       {"Backspace", 0x2A},
        {"Tab", 0x2B},        {"Space", 0x2C},        {"Slash", 0x38},        {"F1", 0x3A},
        {"F10", 0x43},        {"F12", 0x45},          {"ArrowRight", 0x4F},   {"ArrowLeft", 0x50},
        {"ArrowDown", 0x51},  {"ArrowUp", 0x52},      {"Numpad1", 0x59},      {"Numpad9", 0x61},
        {"Numpad0", 0x62},    {"NumpadEnter", 0x58},  {"IntlBackslash", 0x64}, {"ShiftRight", 0xE5},
        {"AltLeft", 0xE2},    {"ControlRight", 0xE4},
        // Names the PC has no key for, and near misses of real names.
        {"", 0},              {"MetaLeft", 0},        {"F13", 0},             {"F0", 0},
        {"F01", 0},           {"Key", 0},             {"Keya", 0},            {"KeyAA", 0},
        {"Digit", 0},         {"Numpad10", 0},        {"AudioVolumeUp", 0},   {"arrowup", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(usb_usage_of_dom_code(c.code), c.usb) << c.code;
}

// The high byte of a word is the key's scan code and the low byte its character: KeyA is 0x1E61
// alone, 0x1E41 with Shift and 0x1E01 with Ctrl.
TEST(DomInput, KeysGiveTheWordsOfTheSameKeysOnAPc) {
    const struct {
        const char* code;
        DomKeyFlags flags;
        std::uint16_t word;
    } cases[] = {
        {"KeyA", flags(), 0x1E61},           {"KeyA", flags(true), 0x1E41},     {"KeyA", flags(false, true), 0x1E01},
        {"KeyX", flags(false, false, true), 0x2D00},  // Alt+X: the PC's word, not the character
        {"Enter", flags(), 0x1C0D},          {"Escape", flags(), 0x011B},       {"Space", flags(), 0x3920},
        {"ArrowUp", flags(), 0x4800},        {"ArrowDown", flags(), 0x5000},    {"ArrowLeft", flags(), 0x4B00},
        {"ArrowRight", flags(), 0x4D00},     {"F1", flags(), 0x3B00},           {"F10", flags(), 0x4400},
        {"F2", flags(true), 0x5500},         {"Tab", flags(true), 0x0F00},      {"Digit2", flags(true), 0x0340},
    };
    for (const auto& c : cases) {
        // A new DomInput for each row keeps the modifiers seen in one row from reaching the next.
        DomInput input;
        const auto e = input.key(true, c.code, c.flags, false);
        // Ends the test before an empty optional could be read, which would be undefined.
        ASSERT_TRUE(e.word.has_value()) << c.code;
        EXPECT_EQ(*e.word, c.word) << c.code;
    }
}

TEST(DomInput, KeysWithoutAWordGiveNoneButKeepTheShiftState) {
    DomInput input;
    auto e = input.key(true, "ShiftLeft", flags(true), false);
    EXPECT_FALSE(e.word.has_value());
    EXPECT_EQ(e.shift_state, pc::kLeftShift);
    e = input.key(true, "MetaLeft", flags(true), false);  // no PC key
    EXPECT_FALSE(e.word.has_value());
    EXPECT_EQ(e.shift_state, pc::kLeftShift);
    e = input.key(false, "KeyA", flags(true), false);  // a key let go types nothing
    EXPECT_FALSE(e.word.has_value());
}

TEST(DomInput, TheSideOfEachModifierComesFromItsOwnKey) {
    DomInput input;
    // Some browsers give a modifier's own keydown without its flag set.
    EXPECT_EQ(input.key(true, "ShiftRight", flags(false), false).shift_state, pc::kRightShift);
    // The Ctrl keydown comes without its flag and still sets the Ctrl bit, while the side of the
    // Shift is remembered from the event before.
    EXPECT_EQ(input.key(true, "ControlRight", flags(true, false), false).shift_state, pc::kRightShift | pc::kCtrl);
    // The flag still says Ctrl at Ctrl's own keyup, yet the bit must clear: for a modifier's own
    // key, the press or release outweighs the flag.
    EXPECT_EQ(input.key(false, "ControlRight", flags(true, true), false).shift_state, pc::kRightShift);
    EXPECT_EQ(input.key(false, "ShiftRight", flags(true), false).shift_state, 0);
}

TEST(DomInput, AModifierLetGoWhileThePageHadNoFocusIsNotHeldForEver) {
    DomInput input;
    input.key(true, "ShiftLeft", flags(true), false);
    // The keyup went to another window; the next event's flags say no Shift.
    const auto e = input.key(true, "KeyA", flags(false), false);
    // With the lost Shift still counted as held, this would be 0x1E41.
    EXPECT_EQ(*e.word, 0x1E61);
    EXPECT_EQ(e.shift_state, 0);
    // A Shift held down before the page had the focus counts as the left one.
    EXPECT_EQ(input.key(true, "KeyB", flags(true), false).shift_state, pc::kLeftShift);
    // The flags alone, without a key event, are enough to drop the assumed left Shift.
    EXPECT_EQ(input.shift_state(flags()), 0);
}

TEST(DomInput, LocksComeFromTheEventsFlags) {
    DomInput input;
    DomKeyFlags f;
    f.caps_lock = true;
    const auto e = input.key(true, "KeyA", f, false);
    EXPECT_EQ(*e.word, 0x1E41);
    EXPECT_EQ(e.shift_state, pc::kCapsLock);
    // Clears Caps Lock, so the two other locks are the only bits expected.
    f = {};
    f.num_lock = f.scroll_lock = true;
    EXPECT_EQ(input.shift_state(f), pc::kNumLock | pc::kScrollLock);
}

TEST(DomInput, AltAndKeypadDigitsTypeACharacterWhenAltIsLetGo) {
    DomInput input;
    input.key(true, "AltLeft", flags(false, false, true), false);
    for (const char* digit : {"Numpad6", "Numpad5"}) {
        EXPECT_FALSE(input.key(true, digit, flags(false, false, true), false).word.has_value());
        // The digit's keyup comes with Alt still held and must not end the code: 6 and then 5
        // build 6 * 10 + 5 = 65.
        input.key(false, digit, flags(false, false, true), false);
    }
    const auto e = input.key(false, "AltLeft", flags(), false);
    ASSERT_TRUE(e.word.has_value());
    EXPECT_EQ(*e.word & 0xFF, 65);  // 'A'
}

// With graphics false, 400 picture lines become 480 mouse lines: y 399 gives 399 * 480 / 400 =
// 478, rounded down, and y 40 gives 48. With graphics true y passes unchanged. Columns are 8
// pixels wide, so x 84 is column 10.
TEST(DomInput, PointerPositionsAndButtonsBecomeMouseReports) {
    const struct {
        // The DOM's button bits are 1 for left, 2 for right and 4 for middle, so 7 is all three.
        int x, y, dom_buttons;
        bool graphics;
        int row, col, x_px, y_px;
        std::uint8_t buttons;
    } cases[] = {
        {0, 0, 0, false, 0, 0, 0, 0, 0},
        {639, 399, 1, false, 24, 79, 639, 478, pc::kMouseLeft},
        {84, 40, 2, false, 2, 10, 84, 48, pc::kMouseRight},
        {84, 40, 4, true, 2, 10, 84, 40, pc::kMouseMiddle},
        {639, 479, 7, true, 24, 79, 639, 479, pc::kMouseLeft | pc::kMouseRight | pc::kMouseMiddle},
        {10, 10, 8, false, 0, 1, 10, 12, 0},  // the DOM's back button: no PC button
    };
    for (const auto& c : cases) {
        const pc::MouseReport r = DomInput::mouse(c.x, c.y, c.dom_buttons, c.graphics);
        EXPECT_EQ(r.row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(r.col, c.col) << c.x << "," << c.y;
        EXPECT_EQ(r.x_px, c.x_px) << c.x << "," << c.y;
        EXPECT_EQ(r.y_px, c.y_px) << c.x << "," << c.y;
        EXPECT_EQ(r.buttons, c.buttons) << c.x << "," << c.y;
    }
}

}  // namespace

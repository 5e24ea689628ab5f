#include "platform/terminal/terminal_key_names.h"

#include <array>
#include <charconv>

#include "platform/hot_path.h"
#include "platform/keyboard/function_keys.h"
#include "platform/keyboard/key_codes.h"

namespace pc {
namespace {

struct NamedWord {
    std::string_view name;
    std::uint16_t word;
};

constexpr std::uint16_t kCtrlZ = 0x2C1A;  // terminfo's suspend key is the character ^Z

constexpr NamedWord kStandardNames[] = {
        {"KEY_UP", key::Up},           {"KEY_DOWN", key::Down},
        {"KEY_LEFT", key::Left},       {"KEY_RIGHT", key::Right},
        {"KEY_HOME", key::Home},       {"KEY_END", key::End},
        {"KEY_PPAGE", key::PgUp},      {"KEY_NPAGE", key::PgDn},
        {"KEY_IC", key::Ins},          {"KEY_DC", key::Del},
        // Shifted grey keys give the plain key's word on the PC.
        {"KEY_SR", key::Up},           {"KEY_SF", key::Down},
        {"KEY_SLEFT", key::Left},      {"KEY_SRIGHT", key::Right},
        {"KEY_SHOME", key::Home},      {"KEY_SEND", key::End},
        {"KEY_SPREVIOUS", key::PgUp},  {"KEY_SNEXT", key::PgDn},
        {"KEY_SIC", key::Ins},         {"KEY_SDC", key::Del},
        // The VT220 names of Home and End, the keypad's centre without Num Lock.
        {"KEY_FIND", key::Home},       {"KEY_SELECT", key::End},
        {"KEY_BEG", 0x4C00},
        {"KEY_BACKSPACE", key::Backspace}, {"KEY_ENTER", key::Enter},
        {"KEY_BTAB", key::ShiftTab},       {"KEY_SUSPEND", kCtrlZ},
};

// The numeric keypad in application mode, as terminfo names its keys, with
// the letter of its SS3 sequence.
constexpr struct {
    std::string_view name;
    char letter;
} kKeypadNames[] = {
    {"KEY_A1", 'w'}, {"ka2", 'x'},   {"KEY_A3", 'y'},   {"kb1", 't'},   {"KEY_B2", 'u'},
    {"kp5", 'u'},    {"kb3", 'v'},   {"KEY_C1", 'q'},   {"kc2", 'r'},   {"KEY_C3", 's'},
    {"kpZRO", 'p'},  {"kpDOT", 'n'}, {"kpADD", 'k'},    {"kpSUB", 'm'}, {"kpMUL", 'j'},
    {"kpDIV", 'o'},  {"kpCMA", 'l'},
};

struct ExtendedBase {
    std::string_view prefix;
    NamedKey key;
};

constexpr std::array<ExtendedBase, 10> kExtendedBases = {{
    {"kUP", NamedKey::Up},     {"kDN", NamedKey::Down}, {"kLFT", NamedKey::Left},
    {"kRIT", NamedKey::Right}, {"kHOM", NamedKey::Home}, {"kEND", NamedKey::End},
    {"kPRV", NamedKey::PgUp},  {"kNXT", NamedKey::PgDn}, {"kIC", NamedKey::Ins},
    {"kDC", NamedKey::Del},
}};

// "KEY_F(n)" -> n, or 0.
int function_key_number(std::string_view name) {
    constexpr std::string_view head = "KEY_F(";
    if (name.size() < head.size() + 2 || name.substr(0, head.size()) != head || name.back() != ')')
        return 0;
    const std::string_view digits = name.substr(head.size(), name.size() - head.size() - 1);
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return n;
}

std::uint16_t function_key_word(int n) {
    if (n < 1 || n > 63) return 0;
    // Each group of twelve is one set of modifiers, in xterm's order.
    static constexpr std::array<unsigned, 6> kGroupModifiers = {
        0, kModShift, kModCtrl, kModCtrl | kModShift, kModAlt, kModAlt | kModShift};
    const int group = (n - 1) / 12;
    return key_word_for(function_key((n - 1) % 12 + 1), kGroupModifiers[group]);
}

std::uint16_t extended_key_word(std::string_view name) {
    for (const ExtendedBase& base : kExtendedBases) {
        if (name.substr(0, base.prefix.size()) != base.prefix) continue;
        const std::string_view suffix = name.substr(base.prefix.size());
        if (suffix.empty()) return key_word_for(base.key, kModShift);
        if (suffix.size() == 1 && suffix[0] >= '2' && suffix[0] <= '8')
            return key_word_for(base.key, static_cast<unsigned>(suffix[0] - '1'));
        return 0;  // another capability that merely starts alike (kDC is not kDCH)
    }
    return 0;
}

}  // namespace

PC_HOT_PATH std::uint16_t key_word_for_key_name(std::string_view name) {
    for (const NamedWord& entry : kStandardNames)
        if (entry.name == name) return entry.word;
    for (const auto& entry : kKeypadNames)
        if (entry.name == name) return keypad_key_word(entry.letter);
    if (const int n = function_key_number(name)) return function_key_word(n);
    // Back-tab, plain or as a terminal's variant of it ("kcbt2").
    if (name.substr(0, 4) == "kcbt") return key::ShiftTab;
    return extended_key_word(name);
}

}  // namespace pc

// Reading the terminal's answers to the picture queries, and the picture
// chosen from them and from the settings.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/picture_probe.h"

namespace {

using pc::terminal::PictureMode;

struct ReplyCase {
    // Becomes part of the test's name, so googletest wants it unique and made of letters, digits
    // and underscores only.
    const char* name;
    std::string bytes;
    // complete turns true only with a whole device attributes reply, ESC [ ? numbers c. sixel
    // needs a 4 among those numbers after the first, which is the terminal's class.
    bool complete, kitty, sixel;
    // typed holds the bytes that are the user's keys and must still reach the program; version is
    // the text between ESC P > | and the end of that string.
    std::string version, typed;
};

class ProbeRepliesTest : public ::testing::TestWithParam<ReplyCase> {};

// All five results are checked in every case, so a reply that is misread as typing, or a key
// swallowed as part of a reply, fails even where the case is about something else.
TEST_P(ProbeRepliesTest, SplitsRepliesFromTypedBytes) {
    const ReplyCase& c = GetParam();
    const pc::terminal::ProbeReplies r = pc::terminal::parse_probe_replies(c.bytes);
    EXPECT_EQ(r.complete, c.complete);
    EXPECT_EQ(r.kitty_ok, c.kitty);
    EXPECT_EQ(r.sixel, c.sixel);
    EXPECT_EQ(r.version, c.version);
    EXPECT_EQ(r.typed, c.typed);
}

// Replies are taken in order, and the device attributes close the list. In "late_answers" kitty's
// OK, the version and the 4 all come after the first attributes reply, so none of them counts, and
// none shows up as typed either. In "keys_first" the arrow ESC [ A lacks the question mark of a
// reply and stays in typed behind "ab".
INSTANTIATE_TEST_SUITE_P(
    Replies, ProbeRepliesTest,
    ::testing::Values(
        // As recorded from kitty 0.26 under Xvfb, xterm, and xterm -ti vt340.
        ReplyCase{"kitty", "\x1b_Gi=31;OK\x1b\\\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c", true, true, false, "kitty(0.26.5)", ""},
        ReplyCase{"xterm", "\x1bP>|XTerm(379)\x1b\\\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", true, false, false, "XTerm(379)", ""},
        ReplyCase{"vt340", "\x1bP>|XTerm(379)\x1b\\\x1b[?63;1;2;4;6;9;15;16;22;28c", true, false, true, "XTerm(379)", ""},
        ReplyCase{"attributes_only", "\x1b[?1;2c", true, false, false, "", ""},
        ReplyCase{"bel_ends_a_string", "\x1bP>|mlterm(3.9.3)\a\x1b[?63;1;2;3;4;7;29c", true, false, true, "mlterm(3.9.3)", ""},
        ReplyCase{"silence", "", false, false, false, "", ""},
        // Keys typed before the answer are kept, in order, arrows included.
        ReplyCase{"keys_first", "ab\x1b[A\x1b[?62;c", true, false, false, "", "ab\x1b[A"},
        ReplyCase{"keys_after", "\x1b[?62;cxy", true, false, false, "", "xy"},
        ReplyCase{"lone_esc", "\x1b", false, false, false, "", "\x1b"},
        ReplyCase{"alt_key", "\x1bx", false, false, false, "", "\x1bx"},
        // False claims: an error, another image's OK, an OK for no id.
        ReplyCase{"kitty_error", "\x1b_Gi=31;ENOENT:no such\x1b\\\x1b[?62;c", true, false, false, "", ""},
        ReplyCase{"kitty_other_id", "\x1b_Gi=310;OK\x1b\\\x1b[?62;c", true, false, false, "", ""},
        ReplyCase{"kitty_no_id", "\x1b_G;OK\x1b\\\x1b[?62;c", true, false, false, "", ""},
        ReplyCase{"kitty_keys_any_order", "\x1b_Gp=1,i=31;OK\x1b\\\x1b[?62;c", true, true, false, "", ""},
        // A 4 in the class position is no sixel.
        ReplyCase{"four_is_the_class", "\x1b[?4;6c", true, false, false, "", ""},
        // Garbage: dropped from the first reply on, never typed.
        ReplyCase{"garbage_after_a_reply", "\x1b[?6;garbage\x1bP>|\x1b_G", false, false, false, "", ""},
        ReplyCase{"unfinished_kitty", "\x1b_Gi=31;O", false, false, false, "", ""},
        ReplyCase{"broken_attributes", "\x1b[?6x;4c", false, false, false, "", ""},
        ReplyCase{"attributes_with_letters", "\x1b[?62;4;xc\x1b[?1;2c", true, false, false, "", ""},
        ReplyCase{"second_attributes_reply_kept_out", "\x1b[?62;4c\x1b[>1;2c", true, false, true, "", ""},
        // Nothing after the device attributes reply answers the queries.
        ReplyCase{"late_answers", "\x1b[?62;c\x1b_Gi=31;OK\x1b\\\x1bP>|kitty\x1b\\\x1b[?63;4c", true, false, false, "", ""}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    pc::terminal::TerminalSetting setting;
    // Asked without an answer is a case apart from not asked: any string here is parsed, and the
    // choice then gets a pointer to the result instead of null.
    const char* replies;  // null: not asked
    PictureMode mode;
    bool asked;           // whether the terminal is to be asked
};

// The defaults describe a plain terminal: nothing forced, no multiplexer, Unicode on and no
// program name. A case spells out only what differs, but the arguments go by position, so those
// before it must be given as well.
pc::terminal::TerminalSetting setting(std::string term, std::string picture = "", std::string sixel = "",
                                      bool multiplexer = false, bool unicode = true, std::string program = "") {
    pc::terminal::TerminalSetting s;
    s.term = std::move(term);
    s.forced_picture = std::move(picture);
    s.forced_sixel = std::move(sixel);
    s.multiplexer = multiplexer;
    s.unicode = unicode;
    s.term_program = std::move(program);
    return s;
}

class PictureChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PictureChoiceTest, ChoosesTheBestPicture) {
    const ChoiceCase& c = GetParam();
    // Whether to ask is settled from the setting alone, before there are any replies.
    EXPECT_EQ(pc::terminal::probe_wanted(c.setting), c.asked);
    pc::terminal::ProbeReplies replies;
    if (c.replies) replies = pc::terminal::parse_probe_replies(c.replies);
    // The mode's word is printed on failure, since the enum's bare value would tell the reader
    // little.
    EXPECT_EQ(pc::terminal::choose_picture(c.setting, c.replies ? &replies : nullptr), c.mode)
        << pc::terminal::picture_mode_name(pc::terminal::choose_picture(c.setting, c.replies ? &replies : nullptr));
}

// A known forced word settles the picture without asking, and a forced picture outranks forced
// sixel; an unknown word is ignored and the terminal is asked. Among the answers, iTerm2 wins over
// sixel though its attributes also list 4, and kitty pictures need kitty's own OK, not just its
// name. Without Unicode even forced quadrants fall back to half blocks, while the terminal is
// still asked when nothing is forced.
INSTANTIATE_TEST_SUITE_P(
    Choices, PictureChoiceTest,
    ::testing::Values(
        ChoiceCase{"kitty", setting("xterm-kitty"), "\x1b_Gi=31;OK\x1b\\\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c", PictureMode::Kitty, true},
        ChoiceCase{"vt340", setting("xterm"), "\x1b[?63;1;2;4;6c", PictureMode::Sixel, true},
        ChoiceCase{"xterm", setting("xterm"), "\x1b[?64;1;2;6;9c", PictureMode::Quadrants, true},
        ChoiceCase{"iterm2_by_name", setting("xterm-256color"), "\x1bP>|iTerm2 3.5.0\x1b\\\x1b[?62;4c", PictureMode::Iterm2, true},
        ChoiceCase{"iterm2_by_program", setting("xterm-256color", "", "", false, true, "iTerm.app"), "\x1b[?62;4c",
                   PictureMode::Iterm2, true},
        // A terminal calling itself kitty without kitty's answer gets no kitty
        // pictures; its own block symbols are drawn by it, so sextants.
        ChoiceCase{"kitty_by_name_only", setting("xterm-kitty"), "\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c", PictureMode::Sextants, true},
        ChoiceCase{"silent", setting("xterm"), "", PictureMode::Quadrants, true},
        ChoiceCase{"sixel_refused", setting("xterm", "", "0"), "\x1b[?63;4c", PictureMode::Quadrants, true},
        ChoiceCase{"sixel_forced", setting("xterm", "", "1"), nullptr, PictureMode::Sixel, false},
        ChoiceCase{"picture_forced", setting("xterm", "kitty"), nullptr, PictureMode::Kitty, false},
        ChoiceCase{"picture_beats_sixel", setting("xterm", "halfblocks", "1"), nullptr, PictureMode::HalfBlocks, false},
        ChoiceCase{"symbols_forced", setting("xterm", "symbols"), nullptr, PictureMode::Quadrants, false},
        ChoiceCase{"unknown_word_asks", setting("xterm", "pretty"), "\x1b[?63;4c", PictureMode::Sixel, true},
        ChoiceCase{"tmux", setting("tmux-256color", "", "", true), nullptr, PictureMode::Quadrants, false},
        ChoiceCase{"linux_console", setting("linux"), nullptr, PictureMode::HalfBlocks, false},
        ChoiceCase{"no_utf8", setting("xterm", "", "", false, false), "\x1b[?1;2c", PictureMode::HalfBlocks, true},
        ChoiceCase{"no_utf8_forced_quadrants", setting("xterm", "quadrants", "", false, false), nullptr, PictureMode::HalfBlocks, false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// Turns each mode into its word and back, so two modes sharing a word would fail. The list is
// written by hand: a new mode is tested only once it is added here.
TEST(PictureModeNamesTest, EveryModeHasItsWord) {
    for (PictureMode m : {PictureMode::Kitty, PictureMode::Sixel, PictureMode::Iterm2, PictureMode::Sextants,
                          PictureMode::Quadrants, PictureMode::HalfBlocks})
        EXPECT_EQ(pc::terminal::picture_mode_named(pc::terminal::picture_mode_name(m)), m);
    // The lookup gives an empty optional for a word it does not know, and case matters: "Kitty" is
    // not "kitty".
    EXPECT_FALSE(pc::terminal::picture_mode_named("").has_value());
    EXPECT_FALSE(pc::terminal::picture_mode_named("Kitty").has_value());
}

}  // namespace

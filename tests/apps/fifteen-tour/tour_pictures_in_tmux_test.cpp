// The tour's graphics screens inside tmux, which passes no pictures: every
// word the services draw reads as text in the pane, in its colour, and the
// bars, curtains and rules show as blocks in theirs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/pane_text.h"
#include "tests/support/tmux_pane.h"

namespace {

// The tour running one service in an 80 x 25 pane, its password set.
class TourPane : public test::TmuxPane {
public:
    explicit TourPane(const char* service)
        : TmuxPane({FIFTEEN_TOUR_BINARY, "--terminal", service}, 80, 25, std::filesystem::temp_directory_path(),
                   {"FIFTEEN_TOUR_PASSWORD=secret", "LC_ALL=C.UTF-8"}) {
        EXPECT_EQ(failure(), "");
    }
    std::string wait_for(const std::string& text) const { return test::wait_for_text(*this, text); }
    std::string words() const { return test::read_colours(capture_styled()).text; }
};

// xterm's colour numbers of the PC colours used here (PC blue 1 is ANSI 4,
// brown 6 is ANSI 3, and the bright half keeps its place).
constexpr int kBlue = 4, kYellow = 11, kCyan = 14, kWhite = 15, kGreen = 10, kMagenta = 13;
constexpr const char* kGreyCell = "\x1b[47m";      // the screen's light grey
constexpr const char* kDarkGreyCell = "\x1b[100m"; // the curtains' dark grey lines
constexpr const char* kBrownRule = "\x1b[33m\xE2\x96";  // the underline: brown block symbols

TEST(TourPicturesInTmux, DisplayMeTypesItsTextOut) {
    TourPane pane("displayMe");
    const std::string shown = pane.wait_for("Typed by the toolkit");
    ASSERT_FALSE(shown.empty()) << pane.words();
    EXPECT_EQ(test::colour_of(shown, "Typed by the toolkit"), kYellow);
    EXPECT_NE(pane.wait_for("Press any key to go back to the menu"), "");
}

TEST(TourPicturesInTmux, GetPasswordWrongEntry) {
    TourPane pane("get_password");
    std::string shown = pane.wait_for("NOT MORE THAN 6 CHARECTORS");
    ASSERT_FALSE(shown.empty()) << pane.words();
    EXPECT_EQ(test::colour_of(shown, "TOOLKIT TOUR"), kBlue);
    EXPECT_EQ(test::colour_of(shown, "Enter password :"), kYellow);
    EXPECT_EQ(test::colour_of(shown, "NOT MORE THAN 6 CHARECTORS"), kCyan);
    EXPECT_NE(shown.find(kGreyCell), std::string::npos) << "the grey screen";
    EXPECT_NE(shown.find(kDarkGreyCell), std::string::npos) << "the closed curtains";
    EXPECT_NE(shown.find(kBrownRule), std::string::npos) << "the brown underline";
    pane.send_keys({"gues"});
    EXPECT_NE(pane.wait_for("****"), "") << pane.words();
    pane.send_keys({"s", "Enter"});
    shown = pane.wait_for("Wrong Password!!!");
    ASSERT_FALSE(shown.empty()) << pane.words();
    EXPECT_EQ(test::colour_of(shown, "Wrong Password!!!"), kWhite);
    const std::string plain = test::read_colours(shown).text;
    EXPECT_NE(plain.find("*****"), std::string::npos);
    EXPECT_EQ(plain.find("******"), std::string::npos) << "five keys, five stars";
    EXPECT_NE(plain.find("Enter password :"), std::string::npos) << "the prompt stays";
}

TEST(TourPicturesInTmux, GetPasswordRightEntryLoads) {
    TourPane pane("get_password");
    ASSERT_NE(pane.wait_for("Enter password :"), "") << pane.words();
    pane.send_keys({"secret"});
    EXPECT_NE(pane.wait_for("******"), "") << pane.words();
    pane.send_keys({"Enter"});
    std::string shown = pane.wait_for("Password Accepted");
    ASSERT_FALSE(shown.empty()) << pane.words();
    EXPECT_EQ(test::colour_of(shown, "Password Accepted"), kWhite);
    // The bar runs to its end: LOADING over it and the counter at 100.
    shown = test::read_colours(pane.wait_for("100")).text;
    ASSERT_FALSE(shown.empty()) << pane.words();
    EXPECT_NE(shown.find("LOADING"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Password Accepted"), std::string::npos) << shown;
}

TEST(TourPicturesInTmux, EndShowsItsFourMessages) {
    TourPane pane("end");
    const std::string shown = pane.wait_for("Goodbye");
    ASSERT_FALSE(shown.empty()) << pane.words();
    EXPECT_NE(test::read_colours(shown).text.find("Thank you for"), std::string::npos) << shown;
    EXPECT_EQ(test::colour_of(shown, "touring the"), kGreen);
    EXPECT_EQ(test::colour_of(shown, "fifteen toolkit"), kCyan);
    EXPECT_EQ(test::colour_of(shown, "Goodbye"), kMagenta);
    EXPECT_NE(shown.find(kDarkGreyCell), std::string::npos) << "the closed curtains";
}

// The column where `text` starts on its row, or -1.
int column_of(const std::string& pane, const std::string& text) {
    const std::size_t at = pane.find(text);
    if (at == std::string::npos) return -1;
    const std::size_t line = pane.rfind('\n', at);
    return static_cast<int>(at - (line == std::string::npos ? 0 : line + 1));
}

TEST(TourPicturesInTmux, MovingTxtMovesBothLines) {
    TourPane pane("moving_txt");
    const std::string first = test::read_colours(pane.wait_for("moves two lines")).text;
    ASSERT_FALSE(first.empty()) << pane.words();
    const int start = column_of(first, "moves two lines");
    // Later, both lines further left, together.
    std::string later;
    for (int tries = 0; tries < 400; ++tries) {
        later = test::read_colours(pane.wait_for("toolkit")).text;
        const int now = column_of(later, "moves two lines");
        if (now >= 0 && now < start - 4) break;
    }
    const int two = column_of(later, "moves two lines"), one = column_of(later, "The fifteen toolkit");
    EXPECT_GE(two, 0) << later;
    EXPECT_LT(two, start - 4) << later;
    EXPECT_EQ(one, two) << "both lines share their x";
    // At its end both stay, their first letters past the left edge.
    EXPECT_NE(pane.wait_for("Press any key to go back to the menu"), "");
    EXPECT_NE(pane.words().find("fifteen toolkit"), std::string::npos) << pane.words();
}

}  // namespace

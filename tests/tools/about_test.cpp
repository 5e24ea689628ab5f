// The credits screen on the emulated clock: the phrase check, the four
// animations step by step, the invalid mode, and what every ending leaves.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/keyboard.h"
#include "tests/support/session.h"
#include "tools/access_phrase.h"
#include "tools/tools.h"

namespace {

using test::Session;

constexpr std::uint8_t kText = 0x2E;  // yellow on green, the game's call
constexpr std::int64_t kMs = 1000;

const std::string kPhrase = kAccessPhrase;
const std::string kLine0 = strabout[0], kLine1 = strabout[1], kLine2 = strabout[2];

// A screen built cell by cell from what a step should show.
class ExpectedScreen {
public:
    ExpectedScreen() {
        for (int i = 0; i < pc::kScreenBytes; i += 2) {
            cells_[i] = ' ';
            cells_[i + 1] = 0x07;
        }
    }
    // The echo of the typed line on row 0: its first character took the
    // yellow of the "?" cell.
    ExpectedScreen& echo(const std::string& typed) {
        put(0, 0, typed.empty() ? "?" : typed, 0x07);
        cells_[1] = 0x0E;
        return *this;
    }
    ExpectedScreen& put(int row, int col, const std::string& text, std::uint8_t attr = kText) {
        for (std::size_t k = 0; k < text.size(); ++k) {
            const int offset = pc::cell_offset(row, col + static_cast<int>(k));
            if (offset >= pc::kScreenBytes) break;
            cells_[offset] = static_cast<std::uint8_t>(text[k]);
            cells_[offset + 1] = attr;
        }
        return *this;
    }
    const pc::ScreenCells& cells() const { return cells_; }

private:
    pc::ScreenCells cells_{};
};

// Empty when the screens agree, else the first cells that differ.
std::string differences(const pc::ScreenCells& actual, const ExpectedScreen& expected) {
    std::ostringstream out;
    int shown = 0;
    for (int r = 0; r < pc::kRows && shown < 5; ++r)
        for (int c = 0; c < pc::kCols && shown < 5; ++c) {
            const int o = pc::cell_offset(r, c);
            if (actual[o] != expected.cells()[o] || actual[o + 1] != expected.cells()[o + 1]) {
                out << "(" << r << "," << c << ") has '" << static_cast<char>(actual[o]) << "' "
                    << std::hex << int(actual[o + 1]) << " not '"
                    << static_cast<char>(expected.cells()[o]) << "' " << int(expected.cells()[o + 1])
                    << std::dec << "; ";
                ++shown;
            }
        }
    return out.str();
}

class AboutTest : public ::testing::Test {
protected:
    AboutTest() { pc::_setcursortype(0); }  // the game hides the cursor before

    // Runs about() with the game's colours; the script must end it.
    int run(int mode, int dilay) {
        int result = -1;
        const auto outcome = session.run([&] { result = about(mode, dilay, 2, 14, 0); });
        EXPECT_FALSE(outcome.script_ended) << "about() waited for a key it should not need";
        return result;
    }

    // The last frame presented at or before t: a step's frame once drawn.
    const pc::RecordedFrame& frame_at(std::int64_t t_us) {
        const pc::RecordedFrame* found = nullptr;
        for (const auto& f : session.backend().frames())
            if (f.time_us <= t_us) found = &f;
        if (!found) throw std::runtime_error("no frame by then");
        return *found;
    }

    void expect_restored() {
        EXPECT_EQ(differences(Session::cells(), ExpectedScreen()), "");
        EXPECT_EQ(Session::cursor().row, 0);
        EXPECT_EQ(Session::cursor().col, 0);
        EXPECT_EQ(Session::cursor().shape, pc::CursorShape::Normal);
        EXPECT_EQ(session.backend().current_tone(), 0);
    }

    Session session;
};

// --- The phrase ---

struct WrongLine {
    const char* what;
    std::string typed;
};

std::string cased(std::string s, int (*f)(int)) {
    for (char& ch : s) ch = static_cast<char>(f(static_cast<unsigned char>(ch)));
    return s;
}

class AboutWrongPhrase : public AboutTest, public ::testing::WithParamInterface<WrongLine> {};

TEST_P(AboutWrongPhrase, ReturnsAtOnceLeavingTheTypedLine) {
    const std::string& typed = GetParam().typed;
    session.keys().type_line(typed).key(pc::key::Space);  // a key that must stay unread
    EXPECT_EQ(run(3, 800), 0);

    // Only the first 49 characters fit the line; the rest were refused.
    EXPECT_EQ(differences(Session::cells(), ExpectedScreen().echo(typed.substr(0, 49))), "");
    EXPECT_EQ(Session::cursor().row, 1);
    EXPECT_EQ(Session::cursor().col, 0);
    EXPECT_EQ(Session::cursor().shape, pc::CursorShape::Normal);
    EXPECT_EQ(session.backend().now_us(), 0);
    EXPECT_TRUE(session.backend().tones().empty());
    EXPECT_EQ(session.keys().keys_left(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AboutWrongPhrase,
    ::testing::Values(WrongLine{"lower_case", cased(kPhrase, ::tolower)},
                      WrongLine{"upper_case", cased(kPhrase, ::toupper)},
                      WrongLine{"trailing_blank", kPhrase + " "},
                      WrongLine{"leading_blank", " " + kPhrase},
                      WrongLine{"one_letter_short", kPhrase.substr(0, kPhrase.size() - 1)},
                      WrongLine{"empty_line", ""},
                      WrongLine{"longer_than_the_buffer", kPhrase + std::string(60, 'x')}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AboutTest, EndOfInputBeforeAnyCharacterIsAMismatch) {
    session.keys().type("\x1a").key(pc::key::Space);
    EXPECT_EQ(run(3, 800), 0);
    EXPECT_EQ(Session::ch(0, 0), '?');
    EXPECT_EQ(Session::attr(0, 0), 0x0E);
    EXPECT_EQ(session.backend().now_us(), 0);
    EXPECT_TRUE(session.backend().tones().empty());
    EXPECT_EQ(session.keys().keys_left(), 1u);
}

TEST_F(AboutTest, PhraseCorrectedWithBackspaceOpensTheCredits) {
    session.keys().type(kPhrase + "x\b\r").key('q');
    EXPECT_EQ(run(7, 800), 0);  // the invalid-mode message proves the credits opened
    const auto& waiting = session.backend().frames().back();
    EXPECT_EQ(test::frame_text(waiting.cells, 1, 0, 12), "Invalid mode");
    EXPECT_EQ(session.keys().keys_left(), 0u);
}

TEST(AboutCredits, LinesHoldTheLengthsThePositionsFollowFrom) {
    EXPECT_EQ(kLine0.size(), 43u);
    EXPECT_EQ(kLine0.rfind("This Program Developed BY ", 0), 0u);
    EXPECT_EQ(kLine1.size(), 32u);
    EXPECT_EQ(kLine1.rfind("e-mail:", 0), 0u);
    EXPECT_NE(kLine1.find("@example.org"), std::string::npos);
    EXPECT_EQ(kLine2, "If Any Suggessions Feel Free Contact Me");
    for (int r = 3; r < 10; ++r) EXPECT_EQ(strabout[r][0], '\0') << r;
}

// --- Mode 3: the game's credits ---

TEST_F(AboutTest, Mode3RisesFromTheBottomEdgeStepByStep) {
    // A key pressed in the middle of the first step of the second rise.
    session.keys().type_line(kPhrase).key(pc::key::Space, 18'800 * kMs);
    EXPECT_EQ(run(3, 800), 0);

    const auto step = [](int k) { return k * 800 * kMs; };
    // First step: line 0 alone on row 23; the typed line still on row 0.
    EXPECT_EQ(differences(frame_at(step(0)).cells,
                          ExpectedScreen().echo(kPhrase).put(23, 19, kLine0)), "");
    // Second: line 1 comes into view on row 24; the typed line is gone.
    EXPECT_EQ(differences(frame_at(step(1)).cells,
                          ExpectedScreen().put(22, 19, kLine0).put(24, 24, kLine1)), "");
    // Third: line 2 still below the screen.
    EXPECT_EQ(differences(frame_at(step(2)).cells,
                          ExpectedScreen().put(21, 19, kLine0).put(23, 24, kLine1)), "");
    // Fourth: all three, line 2 on row 24.
    EXPECT_EQ(differences(frame_at(step(3)).cells, ExpectedScreen()
                                                       .put(20, 19, kLine0)
                                                       .put(22, 24, kLine1)
                                                       .put(24, 21, kLine2)), "");
    // Last step of the rise: rows 1, 3 and 5; then it starts again at the bottom.
    EXPECT_EQ(differences(frame_at(step(22)).cells, ExpectedScreen()
                                                        .put(1, 19, kLine0)
                                                        .put(3, 24, kLine1)
                                                        .put(5, 21, kLine2)), "");
    EXPECT_EQ(differences(frame_at(step(23)).cells, ExpectedScreen().put(23, 19, kLine0)), "");
    // The cursor stays below the typed line throughout.
    EXPECT_EQ(frame_at(step(3)).cursor.row, 1);
    EXPECT_EQ(frame_at(step(3)).cursor.col, 0);
    EXPECT_EQ(frame_at(step(3)).cursor.shape, pc::CursorShape::Normal);

    // The key is noticed at the next key test, the start of step 24.
    EXPECT_EQ(session.backend().now_us(), step(24));
    expect_restored();
    EXPECT_EQ(pc::getch(), ' ') << "the key that ended the credits is left for the next read";
}

TEST_F(AboutTest, Mode3ToneFallsTenHertzPerStepForEveryStep) {
    session.keys().type_line(kPhrase).key(pc::key::Esc, 19'000 * kMs);
    EXPECT_EQ(run(3, 800), 0);

    const auto& tones = session.backend().tones();
    ASSERT_EQ(tones.size(), 24u);  // one rise of 23 steps and the first of the next
    for (int k = 0; k < 24; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(tones[k].start_us, k * 800 * kMs);
        EXPECT_EQ(tones[k].hz, k < 23 ? 230 - 10 * k : 230);
        EXPECT_EQ(tones[k].length_us, 800 * kMs);
    }
    EXPECT_EQ(session.backend().current_tone(), 0);
}

TEST_F(AboutTest, KeyAlreadyWaitingEndsTheCreditsBeforeTheFirstStep) {
    session.keys().type_line(kPhrase).key(pc::key::F1, 0);
    EXPECT_EQ(run(3, 800), 0);
    EXPECT_EQ(session.backend().now_us(), 0);
    EXPECT_TRUE(session.backend().tones().empty());
    expect_restored();
    EXPECT_EQ(getkey0(), pc::scan::F1);
}

// --- Modes 0, 1 and 2 ---

TEST_F(AboutTest, Mode0SweepsEveryPositionOnceAndEndsByItself) {
    session.keys().type_line(kPhrase);
    constexpr int kDilay = 10;
    EXPECT_EQ(run(0, kDilay), 0);

    const auto step = [](int i, int j) { return (i * 80 + j) * kDilay * kMs; };
    // The first step writes over the typed line, all but its first cell.
    EXPECT_EQ(differences(frame_at(step(0, 0)).cells, ExpectedScreen().echo(kPhrase).put(0, 1, kLine0)),
              "");
    EXPECT_EQ(differences(frame_at(step(5, 0)).cells, ExpectedScreen().put(5, 1, kLine0)), "");
    // Past column 78 the text goes on in column 0 of the next row.
    EXPECT_EQ(differences(frame_at(step(5, 36)).cells,
                          ExpectedScreen().put(5, 37, kLine0.substr(0, 42)).put(6, 0, kLine0.substr(42))),
              "");
    EXPECT_EQ(differences(frame_at(step(5, 78)).cells, ExpectedScreen().put(6, 0, kLine0)), "");
    EXPECT_EQ(differences(frame_at(step(5, 79)).cells, ExpectedScreen().put(6, 0, kLine0.substr(0, 1))),
              "");
    // The last row used lands the wrapped text on row 24.
    EXPECT_EQ(differences(frame_at(step(23, 78)).cells, ExpectedScreen().put(24, 0, kLine0)), "");
    EXPECT_EQ(differences(frame_at(step(23, 79)).cells, ExpectedScreen().put(24, 0, kLine0.substr(0, 1))),
              "");

    // 24 x 80 steps, then the screen is restored without any key.
    EXPECT_EQ(session.backend().now_us(), 1920 * kDilay * kMs);
    expect_restored();
    EXPECT_FALSE(pc::key_waiting());
}

TEST_F(AboutTest, Mode1SlidesAlongTheTopRowAndJumpsBack) {
    constexpr int kDilay = 100;
    session.keys().type_line(kPhrase).key('a', 3'750 * kMs);
    EXPECT_EQ(run(1, kDilay), 0);

    const auto step = [](int k) { return k * kDilay * kMs; };
    EXPECT_EQ(differences(frame_at(step(0)).cells, ExpectedScreen().echo(kPhrase).put(0, 1, kLine0)), "");
    EXPECT_EQ(differences(frame_at(step(1)).cells, ExpectedScreen().put(0, 2, kLine0)), "");
    EXPECT_EQ(differences(frame_at(step(35)).cells, ExpectedScreen().put(0, 36, kLine0)), "");
    EXPECT_EQ(differences(frame_at(step(36)).cells, ExpectedScreen().put(0, 1, kLine0)), "");
    EXPECT_EQ(differences(frame_at(step(37)).cells, ExpectedScreen().put(0, 2, kLine0)), "");

    EXPECT_EQ(session.backend().now_us(), step(38));
    expect_restored();
    EXPECT_EQ(pc::getch(), 'a');
}

TEST_F(AboutTest, Mode2FallsDownTheMiddleAndStartsAgainAtTheTop) {
    constexpr int kDilay = 100;
    session.keys().type_line(kPhrase).key('a', 2'450 * kMs);
    EXPECT_EQ(run(2, kDilay), 0);

    const auto step = [](int k) { return k * kDilay * kMs; };
    EXPECT_EQ(differences(frame_at(step(0)).cells, ExpectedScreen().echo(kPhrase).put(0, 19, kLine0)), "");
    EXPECT_EQ(differences(frame_at(step(12)).cells, ExpectedScreen().put(12, 19, kLine0)), "");
    EXPECT_EQ(differences(frame_at(step(23)).cells, ExpectedScreen().put(23, 19, kLine0)), "");
    EXPECT_EQ(differences(frame_at(step(24)).cells, ExpectedScreen().put(0, 19, kLine0)), "");

    EXPECT_EQ(session.backend().now_us(), step(25));
    expect_restored();
    EXPECT_EQ(pc::getch(), 'a');
}

TEST_F(AboutTest, TextCellsTakeTheCallersColoursAndBlink) {
    session.keys().type_line(kPhrase).key('a', 50 * kMs);
    int result = -1;
    session.run([&] { result = about(2, 100, 1, 15, 1); });
    EXPECT_EQ(result, 0);
    const auto& cells = frame_at(0).cells;
    for (int c = 19; c <= 61; ++c) EXPECT_EQ(pc::attr_at(cells, 0, c), 0x9F) << c;
    EXPECT_EQ(pc::attr_at(cells, 0, 62), 0x07);
}

// --- Invalid mode ---

class AboutInvalidMode : public AboutTest, public ::testing::WithParamInterface<int> {};

TEST_P(AboutInvalidMode, ReportsWaitsForOneKeyAndRestores) {
    session.keys().type_line(kPhrase).key('q');
    EXPECT_EQ(run(GetParam(), 800), 0);

    // While it waited: the message at the cursor, below the typed line.
    const auto& waiting = session.backend().frames().back();
    const std::string message = "Invalid mode,Please set correct value to the variable mode";
    EXPECT_EQ(test::frame_text(waiting.cells, 1, 0, static_cast<int>(message.size())), message);
    EXPECT_EQ(test::frame_text(waiting.cells, 0, 0, static_cast<int>(kPhrase.size())), kPhrase);

    // The key was taken; nothing sounded and no time passed.
    EXPECT_FALSE(pc::key_waiting());
    EXPECT_EQ(session.keys().keys_left(), 0u);
    EXPECT_TRUE(session.backend().tones().empty());
    EXPECT_EQ(session.backend().now_us(), 0);
    expect_restored();
}

INSTANTIATE_TEST_SUITE_P(Modes, AboutInvalidMode, ::testing::Values(4, -1, 65539));

}  // namespace

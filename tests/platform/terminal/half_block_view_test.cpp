// The graphics screen in half-block cells, for a small picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/half_block_view.h"

namespace {

// A picture from rows of hex digits (one colour a character).
std::vector<std::uint8_t> picture(const std::vector<std::string>& rows) {
    // Rows are laid end to end without padding, so all rows of a case must be as long as its
    // first: the view gets only a pointer, that first row's width and the row count.
    std::vector<std::uint8_t> out;
    // Each character is parsed alone in base 16, so "A" is colour 10; stoi throws on anything that
    // is no hex digit.
    for (const auto& r : rows)
        for (char c : r) out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(1, c), nullptr, 16)));
    return out;
}

// The view's cells as "ul" pairs of hex digits, a row a string.
std::vector<std::string> cells(const pc::HalfBlockView& v) {
    std::vector<std::string> out;
    // Indexed by colour, so both halves of a cell must lie in 0 to 15.
    const char* hex = "0123456789ABCDEF";
    for (int r = 0; r < v.height; ++r) {
        std::string row;
        for (int c = 0; c < v.width; ++c) {
            if (c) row += ' ';
            row += hex[v.at(r, c).upper];
            row += hex[v.at(r, c).lower];
        }
        out.push_back(row);
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<std::string> rows;  // the picture
    int cols, term_rows;            // the terminal
    // Counted in cells. The spare room is halved after the notice's row is set aside: a one-row
    // picture in 6 terminal rows lands at (5 - 1) / 2 = 2.
    int left, top;                  // where the picture lands
    std::vector<std::string> want;  // its cells
};

TEST(HalfBlockViewTest, ScalesAndPlacesASmallPicture) {
    const std::vector<std::string> four = {"1234", "5678", "9ABC", "DEF0"};
    // Two terminal rows leave one for the picture, which is two pixels high, so the 4x4 picture
    // shrinks to 2x2. Its top left part holds 1, 2, 5 and 6 once each, and the tie gives 1; the
    // part below holds 9, A, D and E and gives 9, hence the cell "19".
    const Case cases[] = {
        {"fits as it is: one cell per two rows", four, 10, 4, 3, 0, {"15 26 37 48", "9D AE BF C0"}},
        {"an odd height leaves the last lower half black", {"12", "34", "56"}, 2, 3, 0, 0, {"13 24", "50 60"}},
        {"halved to fit two rows; a tie goes to the lower colour", four, 10, 2, 4, 0, {"19 30"}},
        {"the commonest colour of each part wins",
         {"11EE", "12EE", "33E4", "33EE"}, 2, 2, 0, 0, {"13 EE"}},
        {"a wide terminal centres the picture", {"12", "34"}, 6, 2, 2, 0, {"13 24"}},
        {"a tall terminal centres it too", {"12", "34"}, 2, 6, 0, 2, {"13 24"}},
    };
    for (const auto& c : cases) {
        const auto px = picture(c.rows);
        const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
        const pc::HalfBlockView v = pc::half_block_view(px.data(), w, h, c.cols, c.term_rows);
        EXPECT_EQ(v.left, c.left) << c.name;
        EXPECT_EQ(v.top, c.top) << c.name;
        EXPECT_EQ(cells(v), c.want) << c.name;
        EXPECT_EQ(v.cols, c.cols);
        EXPECT_EQ(v.rows, c.term_rows);
        EXPECT_NE(v.notice.find("--window"), std::string::npos);
        EXPECT_NE(v.notice.find("sixel"), std::string::npos);
        EXPECT_LE(v.top + v.height, c.term_rows - 1) << c.name << ": the last row is the notice's";
        EXPECT_LE(v.left + v.width, c.cols) << c.name;
    }
}

TEST(HalfBlockViewTest, TheFullScreenKeepsItsShapeInAnyTerminal) {
    std::vector<std::uint8_t> px(640u * 480u, 0);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) px[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)] = x < 320 ? 1 : 4;
    // Width and height are in cells, two pixels to a cell's height. In 200x60, 59 rows hold 118
    // pixels, and 640 * 118 / 480 rounds down to 157 columns. In 100x200 the width is the limit:
    // 75 pixels high, which takes 38 rows.
    const struct {
        int cols, rows, width, height;
    } sizes[] = {{80, 25, 64, 24}, {200, 60, 157, 59}, {100, 200, 100, 38}, {1, 2, 1, 1}};
    for (const auto& s : sizes) {
        const pc::HalfBlockView v = pc::half_block_view(px.data(), 640, 480, s.cols, s.rows);
        EXPECT_EQ(v.width, s.width) << s.cols << "x" << s.rows;
        EXPECT_EQ(v.height, s.height) << s.cols << "x" << s.rows;
        EXPECT_EQ(v.at(0, 0).upper, 1);
        // A single column covers both colours equally, so only a wider view can show 4 at its
        // right edge. The upper half is read because the last lower half is black when the pixel
        // height is odd.
        if (v.width > 1) {
            EXPECT_EQ(v.at(v.height - 1, v.width - 1).upper, 4);
        }
    }
    // No room at all: no cells, and no reading.
    for (auto [cols, rows] : {std::pair{0, 25}, std::pair{80, 1}, std::pair{-5, -5}}) {
        // In 80x1 the only row belongs to the notice, so that counts as no room too.
        const pc::HalfBlockView v = pc::half_block_view(px.data(), 640, 480, cols, rows);
        EXPECT_TRUE(v.cells.empty()) << cols << "x" << rows;
    }
    EXPECT_TRUE(pc::half_block_view(nullptr, 640, 480, 80, 25).cells.empty());
}

}  // namespace

// Texts of the graphics screen on the cells of its symbol art, and the
// whole frame of cells a terminal without pixels gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/graphics_painter.h"
#include "platform/terminal/text_cells.h"
#include "platform/video/cp437.h"
#include "tests/platform/graphics/graphics_session.h"
#include "tools/tools.h"

namespace {

using pc::terminal::TextCell;

pc::DrawnText text(const char* s, int x0, int y0, int x1, int y1, std::uint8_t colour = 15) {
    pc::DrawnText t;
    t.text = s;
    t.box = {x0, y0, x1, y1};
    t.colour = colour;
    return t;
}

// The cells' characters on each row, blanks where no text is.
std::vector<std::string> rows_of(const std::vector<TextCell>& cells, int width, int height) {
    std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    for (const TextCell& c : cells) rows[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)] = static_cast<char>(c.ch);
    return rows;
}

TEST(TextCellsTest, TextsStandAtTheNearestCell) {
    // A 640 x 480 picture in 16 x 4 cells: cells of 40 x 120 pixels.
    const pc::DrawnText a = text("ab", 80, 10, 200, 40), b = text("c", 600, 400, 610, 420);
    const std::vector<std::string> rows = rows_of(pc::terminal::text_cells({&a, &b}, 640, 480, 16, 4), 16, 4);
    EXPECT_EQ(rows, (std::vector<std::string>{"..ab............", "................", "................", "...............c"}));
}

TEST(TextCellsTest, TextsAlongALineJoinAndBlanksAtItsEndsGo) {
    // Letters typed out at a pitch wider than their cells, a blank among
    // them; a prompt's trailing blank; a text far along the row stays apart.
    const pc::DrawnText t1 = text("T", 40, 100, 55, 129), t2 = text("o", 56, 100, 68, 129), t3 = text(" ", 72, 100, 80, 129),
                        t4 = text("p", 88, 100, 100, 129), t5 = text("x ", 400, 100, 430, 129);
    const std::vector<std::string> rows = rows_of(pc::terminal::text_cells({&t1, &t2, &t3, &t4, &t5}, 640, 480, 80, 25), 80, 25);
    EXPECT_EQ(rows[5].substr(0, 60), std::string(".....To p") + std::string(41, '.') + "x.........");
}

TEST(TextCellsTest, ALaterTextTakesTheCellAndVerticalTextRunsUp) {
    const pc::DrawnText a = text("aaa", 0, 0, 23, 7, 1), b = text("B", 8, 0, 15, 7, 2);
    pc::DrawnText v = text("up", 100, 300, 107, 315, 3);
    v.vertical = true;
    const std::vector<TextCell> cells = pc::terminal::text_cells({&a, &b, &v}, 640, 480, 80, 60);
    const std::vector<std::string> rows = rows_of(cells, 80, 60);
    EXPECT_EQ(rows[0].substr(0, 4), "aBa.");
    EXPECT_EQ(rows[39][12], 'u');
    EXPECT_EQ(rows[38][12], 'p');
    // Nothing lands off the picture.
    const pc::DrawnText off = text("far", 700, 500, 720, 510);
    EXPECT_TRUE(pc::terminal::text_cells({&off}, 640, 480, 80, 60).empty());
    EXPECT_TRUE(pc::terminal::text_cells({&a}, 640, 480, 0, 0).empty());
}

// The frame of cells as text, a row a string.
std::vector<std::string> frame_text(const pc::terminal::PictureArea& area) {
    pc::terminal::SymbolArt art;
    const std::vector<pc::terminal::SymbolCell> cells =
        pc::terminal::symbol_frame(pc::machine().graphics.pixels, pc::machine().graphics.texts, art, area,
                                   pc::terminal::SymbolSet::Quadrants);
    std::vector<std::string> rows;
    for (int r = 0; r < area.height; ++r) {
        std::string row;
        for (int c = 0; c < area.width; ++c) {
            const char32_t g = cells[static_cast<std::size_t>(r * area.width + c)].glyph;
            row += g < 128 ? static_cast<char>(g) : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

bool has_line(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& r : rows)
        if (r.find(text) != std::string::npos) return true;
    return false;
}

TEST(SymbolFrameTest, GetPasswordsWordsReadAsText) {
    test::require_fonts();
    for (const char* typed : {"guess\r", "secret\r"}) {
        test::GraphicsSession session;
        session.backend().type(typed);
        session.run([] { get_password("TOOLKIT TOUR", "secret"); });
        const std::vector<std::string> rows = frame_text({7, 0, 66, 25});
        EXPECT_TRUE(has_line(rows, "TOOLKIT TOUR")) << typed;
        EXPECT_TRUE(has_line(rows, "Enter password :")) << typed;
        EXPECT_TRUE(has_line(rows, "NOT MORE THAN 6 CHARECTORS")) << typed;
        EXPECT_TRUE(has_line(rows, std::string(typed) == "guess\r" ? "Wrong Password!!!" : "Password Accepted")) << typed;
        if (std::string(typed) == "secret\r") {
            EXPECT_TRUE(has_line(rows, "LOADING")) << typed;
            EXPECT_TRUE(has_line(rows, "100")) << "the counter's last value";
        }
        // The letters' strokes are not drawn as symbols under them.
        for (const std::string& r : rows)
            if (r.find("Enter password") != std::string::npos) {
                EXPECT_EQ(r.find('#', r.find("Enter")), std::string::npos) << r;
            }
    }
}

}  // namespace

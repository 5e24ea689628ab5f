#include "platform/terminal/text_cells.h"

#include <algorithm>
#include <map>

#include "platform/video/cp437.h"

namespace pc::terminal {

namespace {

struct Placed {
    const DrawnText* text;
    std::size_t order;  // drawn n-th
    int row;
};

int nearest(long long pixel, int cells, int pixels) {
    // The cell whose left (or top) edge is nearest: round(pixel * cells / pixels).
    return static_cast<int>((2 * pixel * cells + pixels) / (2LL * pixels));
}

}  // namespace

std::vector<TextCell> text_cells(const std::vector<const DrawnText*>& texts, int width, int height, int width_cells,
                                 int height_cells) {
    std::vector<TextCell> out;
    if (width <= 0 || height <= 0 || width_cells <= 0 || height_cells <= 0) return out;
    // cell -> index into out, so that a later text takes a cell over.
    std::map<std::pair<int, int>, std::size_t> taken;
    auto put = [&](int row, int col, unsigned char ch, std::uint8_t colour, std::size_t text) {
        if (row < 0 || row >= height_cells || col < 0 || col >= width_cells) return;
        const TextCell cell{row, col, cp437_to_unicode(ch), colour, text};
        const auto [it, fresh] = taken.try_emplace({row, col}, out.size());
        if (fresh) out.push_back(cell);
        else out[it->second] = cell;
    };

    std::vector<Placed> lines;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const DrawnText* t = texts[i];
        if (t->vertical) {
            // Bottom to top, one character a row, in the column of its middle.
            const PixelBox& p = t->place();
            const int col = static_cast<int>((static_cast<long long>(p.x0 + p.x1) / 2) * width_cells / width);
            const int bottom = static_cast<int>(static_cast<long long>(t->box.y1) * height_cells / height);
            for (std::size_t k = 0; k < t->text.size(); ++k)
                put(bottom - static_cast<int>(k), col, static_cast<unsigned char>(t->text[k]), t->colour, i);
            continue;
        }
        const PixelBox& p = t->place();
        const long long middle = (static_cast<long long>(p.y0) + p.y1) / 2;
        lines.push_back({t, i, static_cast<int>(std::clamp<long long>(middle, 0, height - 1) * height_cells / height)});
    }
    // Along each row from left to right; a text that starts within a text's
    // height of where the one before it ends goes on right after it (a
    // letter typed out at a fixed pitch may stand well past a narrow one).
    std::stable_sort(lines.begin(), lines.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.text->box.x0 < b.text->box.x0;
    });
    // Cells are written in drawing order at the end, so the later text wins.
    struct Char {
        std::size_t order;
        int row, col;
        unsigned char ch;
        std::uint8_t colour;
    };
    std::vector<Char> chars;
    for (std::size_t k = 0; k < lines.size();) {
        // One line: a chain of texts each starting near the end of the one before.
        std::size_t end = k + 1;
        while (end < lines.size() && lines[end].row == lines[k].row) {
            const DrawnText& before = *lines[end - 1].text;
            const DrawnText& next = *lines[end].text;
            // A text over the one before it is no continuation: it stands where it was drawn.
            const int height = before.box.y1 - before.box.y0 + 1, slack = std::max(4, height);
            if (next.box.x0 > before.box.x1 + 1 + slack || next.box.x0 < before.box.x1 + 1 - height / 4) break;
            ++end;
        }
        // Blanks at either end of a line would only hide the picture.
        std::vector<Char> line;
        int col = nearest(lines[k].text->box.x0, width_cells, width);
        for (std::size_t j = k; j < end; ++j) {
            const DrawnText& t = *lines[j].text;
            for (char c : t.text) line.push_back({lines[j].order, lines[j].row, col++, static_cast<unsigned char>(c), t.colour});
        }
        auto blank = [](const Char& c) { return c.ch == ' ' || c.ch == 0; };
        auto first = std::find_if_not(line.begin(), line.end(), blank);
        auto last = std::find_if_not(line.rbegin(), line.rend(), blank).base();
        if (first < last) chars.insert(chars.end(), first, last);
        k = end;
    }
    std::stable_sort(chars.begin(), chars.end(), [](const Char& a, const Char& b) { return a.order < b.order; });
    for (const Char& c : chars) put(c.row, c.col, c.ch, c.colour, c.order);
    return out;
}

}  // namespace pc::terminal

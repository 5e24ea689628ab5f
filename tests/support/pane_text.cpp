/*
 * Splits a styled capture into plain bytes and a parallel list of colours, so that text can be
 * searched as though the escape sequences were not there. Both colour_of and wait_for_text search
 * what read_colours returns, and a position found in its text is also valid in its fg.
 */
#include "tests/support/pane_text.h"

#include <poll.h>

#include <cstdlib>

namespace test {

ColouredText read_colours(const std::string& styled) {
    ColouredText out;
    int fg = -1;
    for (std::size_t i = 0; i < styled.size();) {
        if (styled.compare(i, 2, "\x1b[") == 0) {
            const std::size_t m = styled.find('m', i + 2);
            // A sequence cut off at the end of the capture ends the reading; what came before it
            // is kept.
            if (m == std::string::npos) break;
            const std::string params = styled.substr(i + 2, m - i - 2);
            std::size_t start = 0;
            for (;;) {
                const std::size_t semi = params.find(';', start);
                const std::string p = params.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
                // An empty parameter counts as 0, so "\x1b[m" resets. "1;31" leaves fg at 1, and
                // "94" gives 12.
                const int v = p.empty() ? 0 : std::atoi(p.c_str());
                if (v >= 30 && v <= 37) fg = v - 30;
                else if (v >= 90 && v <= 97) fg = v - 90 + 8;
                else if (v == 39 || v == 0) fg = -1;
                if (semi == std::string::npos) break;
                start = semi + 1;
            }
            i = m + 1;
            continue;
        }
        out.text += styled[i];
        out.fg.push_back(fg);
        ++i;
    }
    return out;
}

int colour_of(const std::string& styled, const std::string& text) {
    const ColouredText read = read_colours(styled);
    const std::size_t at = read.text.find(text);
    return at == std::string::npos ? -1 : read.fg[at];
}

std::string wait_for_text(const TmuxPane& pane, const std::string& text, int timeout_ms) {
    // A timeout of 0 still captures the pane once.
    for (int waited = 0; waited <= timeout_ms; waited += 20) {
        std::string shown = pane.capture_styled();
        if (read_colours(shown).text.find(text) != std::string::npos) return shown;
        poll(nullptr, 0, 20);
    }
    return "";
}

}  // namespace test

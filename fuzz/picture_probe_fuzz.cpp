// Fuzzes the reading of a terminal's answers to the picture queries (kitty's
// graphics query, XTVERSION, device attributes), which arrive from outside
// mixed with keys typed meanwhile. What is handed back as typed keys is a
// part of the input in its order, never more; keys typed ahead of the
// answers (no Esc in them) come back first and change nothing else; once the
// device attributes reply is in, what follows it changes none of the
// replies' findings.
#include <cstdint>
#include <string>

#include "fuzz/exact_copy.h"
#include "fuzz/fuzz_check.h"
#include "platform/terminal/picture_probe.h"

using fuzz::check;
using pc::terminal::parse_probe_replies;
using pc::terminal::ProbeReplies;

namespace {

bool subsequence(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (char c : part) {
        at = whole.find(c, at);
        if (at == std::string_view::npos) return false;
        ++at;
    }
    return true;
}

ProbeReplies parse(const std::string& bytes) { return parse_probe_replies(fuzz::ExactCopy(bytes.data(), bytes.size()).view()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ExactCopy input(data, size);
    const std::string_view text = input.view();
    const ProbeReplies r = parse_probe_replies(text);
    check(r.typed.size() <= text.size());
    check(subsequence(r.typed, text));
    check(r.version.size() <= text.size());

    const std::string ahead = "key;4c?";
    const ProbeReplies with_ahead = parse(ahead + std::string(text));
    check(with_ahead.complete == r.complete && with_ahead.kitty_ok == r.kitty_ok && with_ahead.sixel == r.sixel &&
          with_ahead.version == r.version);
    check(with_ahead.typed.substr(0, ahead.size()) == ahead);

    if (r.complete) {
        const ProbeReplies followed = parse(std::string(text) + "\x1b_Gi=31;OK\x1b\\\x1b[?63;4c\x1bP>|other\x1b\\");
        check(followed.kitty_ok == r.kitty_ok && followed.sixel == r.sixel && followed.version == r.version);
    }
    return 0;
}

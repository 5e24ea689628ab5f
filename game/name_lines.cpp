/*
 * Gathers names into reserved text blocks, replacing console-active characters on the way in, so
 * that printing only passes each block on.
 */
#include "game/name_lines.h"

#include "platform/console/console.h"

void NameLines::add(std::string_view name) {
    // The 1 counts the newline; a new block starts before an append would make this one
    // reallocate.
    if (blocks_.empty() || blocks_.back().size() + 1 + name.size() > blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(block_bytes_);
    }
    std::string& text = blocks_.back();
    text += '\n';
    // Taken after the newline, so the replacement loop cannot touch the line break itself.
    const std::size_t from = text.size();
    text += name;
    for (std::size_t i = from; i < text.size(); ++i)
        if (pc::console_acts_on(static_cast<unsigned char>(text[i]))) text[i] = '?';
}

void NameLines::print() const {
    for (const std::string& text : blocks_) pc::cputs_plain(text.c_str());
}

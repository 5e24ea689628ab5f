/*
 * Builds the byte images of stored games and table entries by filling the game's structs and
 * running them through the codecs, and searches what a session put on the screen. The const
 * queries walk the frames the backend recorded, so they also find text that was overwritten later;
 * the static ones read the screen as it stands. SetUp hands over the keys for the start screen
 * first, so a test body queues its own behind them.
 */
#include "tests/game/game_files_session.h"

#include <cstring>

#include "game/board.h"
#include "game/records/save_game_codec.h"
#include "game/records/topten_codec.h"
#include "tests/support/start_screen.h"

namespace test {

Bytes saved_game_bytes(const std::string& name, const std::vector<int>& moves) {
    save_game record{};
    // The record is zero-filled and the copy stops one byte short of the field, so a name that is
    // too long is cut and still ends in a zero.
    std::strncpy(record.name, name.c_str(), sizeof record.name - 1);
    for (std::size_t i = 0; i < moves.size(); ++i) record.replay[i] = static_cast<std::int16_t>(moves[i]);
    record.rpcount = static_cast<std::int16_t>(moves.size());
    Bytes bytes(records::kSaveGameSize);
    records::encode_save_game(record, records::SaveGameBytes(bytes.data(), records::kSaveGameSize));
    return bytes;
}

Bytes saved_game_bytes(const std::string& name, std::initializer_list<int> moves) {
    return saved_game_bytes(name, std::vector<int>(moves));
}

Bytes topten_bytes(const std::string& name, int point) {
    save_record entry{};
    std::strncpy(entry.NAME, name.c_str(), sizeof entry.NAME - 1);
    entry.POINT = static_cast<std::int16_t>(point);
    // The division is done on integers before the conversion: 925 points give 92.0, not 92.5.
    entry.PERCENT = static_cast<float>(point / 10);
    Bytes bytes(records::kTopTenSize);
    records::encode_topten(entry, records::TopTenBytes(bytes.data(), records::kTopTenSize));
    return bytes;
}

Bytes join(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void GameFilesTest::SetUp() { pass_start_screen(session.keys()); }

int GameFilesTest::first_frame_with(int row, int col, const std::string& text) const {
    // The cast lets a const query reach the backend; the frames are only read.
    const auto& frames = const_cast<Session&>(session).backend().frames();
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frame_text(frames[i].cells, row, col, static_cast<int>(text.size())) == text) return static_cast<int>(i);
    return -1;
}

bool GameFilesTest::showed_line(const std::string& text) const {
    // The comparison starts at column 0 and covers just the length of text, so a row that goes on
    // behind it matches too.
    for (const auto& frame : const_cast<Session&>(session).backend().frames())
        for (int r = 0; r < 25; ++r)
            if (frame_text(frame.cells, r, 0, static_cast<int>(text.size())) == text) return true;
    return false;
}

bool GameFilesTest::showed_anywhere(const std::string& text) const {
    // Each row is searched by itself over its 80 columns, so text that wraps onto the next row is
    // not found.
    for (const auto& frame : const_cast<Session&>(session).backend().frames())
        for (int r = 0; r < 25; ++r)
            if (frame_text(frame.cells, r, 0, 80).find(text) != std::string::npos) return true;
    return false;
}

bool GameFilesTest::screen_has_line(const std::string& text) {
    for (int r = 0; r < 25; ++r)
        if (Session::text(r, 0, static_cast<int>(text.size())) == text) return true;
    return false;
}

bool GameFilesTest::screen_holds(const std::string& text) {
    for (int r = 0; r < 25; ++r)
        if (Session::row_text(r).find(text) != std::string::npos) return true;
    return false;
}

}  // namespace test

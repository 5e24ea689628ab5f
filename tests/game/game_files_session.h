// A whole game session on the scripted backend in a fresh directory, with
// helpers to find what the screen showed and to build the game's files.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"
#include <gtest/gtest.h>

namespace test {

// One savegame.dat record, laid out by the codec.
Bytes saved_game_bytes(const std::string& name, std::initializer_list<int> moves);
Bytes saved_game_bytes(const std::string& name, const std::vector<int>& moves);
// One topten.dat record.
Bytes topten_bytes(const std::string& name, int point);
Bytes join(const std::vector<Bytes>& parts);

class GameFilesTest : public ::testing::Test {
protected:
    TempDir dir;  // made before the session, removed after it
    Session session;

    void SetUp() override;  // passes the start screen

    // The index of the first recorded frame that showed text at (row, col),
    // or -1 when none did.
    int first_frame_with(int row, int col, const std::string& text) const;
    bool showed(int row, int col, const std::string& text) const { return first_frame_with(row, col, text) >= 0; }
    // The message box with this message (at its place for row, column) was shown.
    bool box_shown(int row, int col, const std::string& message) const {
        return showed(row + 1, col + 3, message);
    }
    // Some recorded frame had a row that begins with text.
    bool showed_line(const std::string& text) const;
    // Some recorded frame held text anywhere.
    bool showed_anywhere(const std::string& text) const;
    // Some row of the screen as it is now begins with text.
    static bool screen_has_line(const std::string& text);
    // Some row of the screen as it is now holds text.
    static bool screen_holds(const std::string& text);
};

}  // namespace test

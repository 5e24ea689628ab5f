// The packed layouts of savegame.dat and topten.dat, field by field.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "game/records/save_game_codec.h"
#include "game/records/topten_codec.h"
#include "tests/support/file_bytes.h"

namespace {

using records::kSaveGameSize;
using records::kTopTenSize;

// A view of one record inside file, not a copy, so file must outlive it. The caller makes sure
// that the record at index is complete.
records::ConstSaveGameBytes save_record_at(const test::Bytes& file, std::size_t index) {
    return records::ConstSaveGameBytes(file.data() + index * kSaveGameSize, kSaveGameSize);
}
records::ConstTopTenBytes topten_record_at(const test::Bytes& file, std::size_t index) {
    return records::ConstTopTenBytes(file.data() + index * kTopTenSize, kTopTenSize);
}

TEST(SaveGameCodec, ReadsTheFieldsOfAHandWrittenRecord) {
    const test::Bytes file = test::fixture("savegame_two.hex");
    // Two whole records and 10 bytes of a third that was cut short, so the size is not a multiple
    // of the record size.
    ASSERT_EQ(file.size(), 2 * kSaveGameSize + 10);

    const save_game first = records::decode_save_game(save_record_at(file, 0));
    EXPECT_STREQ(first.name, "first");
    EXPECT_EQ(first.rpcount, 2);
    EXPECT_EQ(first.replay[0], 80);
    EXPECT_EQ(first.replay[1], 77);
    const save_game second = records::decode_save_game(save_record_at(file, 1));
    EXPECT_STREQ(second.name, "Second");
    EXPECT_EQ(second.rpcount, 1);
    EXPECT_EQ(second.replay[2], 72) << "entries behind the count are read as stored";
    EXPECT_EQ(records::save_game_name(save_record_at(file, 1)), "Second");
}

TEST(SaveGameCodec, WritesTheSameBytesItReads) {
    const test::Bytes file = test::fixture("savegame_two.hex");
    const save_game first = records::decode_save_game(save_record_at(file, 0));
    std::array<std::uint8_t, kSaveGameSize> out{};
    records::encode_save_game(first, out);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), file.begin()));
}

TEST(SaveGameCodec, LaysOutNegativeAndLargeEntriesLittleEndian) {
    save_game record{};
    std::strcpy(record.name, "x");
    record.replay[0] = -2;      // FFFEh
    record.replay[2999] = 0x1234;
    record.rpcount = 3000;      // 0BB8h
    std::array<std::uint8_t, kSaveGameSize> out{};
    records::encode_save_game(record, out);
    // The name takes bytes 0 to 24 and each log entry two bytes from 25 on, low byte first. Entry
    // 2999 is therefore at 25 + 5998 = 6023, and the count follows at 6025.
    EXPECT_EQ(out[25], 0xFE);
    EXPECT_EQ(out[26], 0xFF);
    EXPECT_EQ(out[25 + 2 * 2999], 0x34);
    EXPECT_EQ(out[26 + 2 * 2999], 0x12);
    EXPECT_EQ(out[6025], 0xB8);
    EXPECT_EQ(out[6026], 0x0B);
}

TEST(SaveGameCodec, ANameWithoutItsTerminatorReadsAsItsFirst24Characters) {
    const test::Bytes file = test::fixture("savegame_hostile.hex");
    const save_game record = records::decode_save_game(save_record_at(file, 0));
    // The field has 25 bytes. The last one is given up for the terminator, which leaves 24
    // characters of the name.
    EXPECT_EQ(std::string(record.name), std::string(24, 'A'));
    EXPECT_EQ(records::save_game_name(save_record_at(file, 0)), std::string(24, 'A'));
}

TEST(SaveGameCodec, MoveCountsOutsideTheLogAreHeldToIt) {
    // The count is a signed 16-bit number, low byte first. 0BB8h is 3000, the most that is kept;
    // 0BB9h (3001) and 7FFFh (32767) come down to it, while FFFFh (-1) and 8000h (-32768) become
    // 0.
    const struct {
        std::uint8_t low, high;
        std::int16_t expected;
    } cases[] = {
        {0x00, 0x00, 0},    {0xB8, 0x0B, 3000}, {0xB9, 0x0B, 3000},
        {0xFF, 0x7F, 3000}, {0xFF, 0xFF, 0},    {0x00, 0x80, 0},
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, kSaveGameSize> bytes{};
        bytes[6025] = c.low;
        bytes[6026] = c.high;
        EXPECT_EQ(records::decode_save_game(bytes).rpcount, c.expected)
            << std::hex << int(c.high) << int(c.low);
    }
}

TEST(SaveGameCodec, ANameIsWrittenWithZerosBehindItsTerminator) {
    save_game record{};
    std::memset(record.name, 'Q', sizeof record.name);  // no terminator in memory
    // Leaves "ab", a zero and then Q to the end of the field. The encoder must stop at the zero
    // and not carry the Q bytes into the file.
    std::memcpy(record.name, "ab\0", 3);
    std::array<std::uint8_t, kSaveGameSize> out{};
    // A fill that is neither zero nor part of the name shows up any byte the encoder leaves
    // unwritten.
    out.fill(0xEE);
    records::encode_save_game(record, out);
    EXPECT_EQ(out[0], 'a');
    EXPECT_EQ(out[1], 'b');
    for (int i = 2; i < 25; ++i) EXPECT_EQ(out[i], 0) << i;
}

TEST(SaveGameCodec, GameNamesAreCutToTheField) {
    EXPECT_EQ(records::game_name_key("abc"), "abc");
    // A name of 30 characters is cut to the same 24 that a record can hold, so a long name can
    // still be matched with its stored form.
    EXPECT_EQ(records::game_name_key(std::string(30, 'z').c_str()), std::string(24, 'z'));
}

TEST(TopTenCodec, ReadsTheFieldsOfHandWrittenRecords) {
    const test::Bytes file = test::fixture("topten_three.hex");
    ASSERT_EQ(file.size(), 3 * kTopTenSize);
    const save_record alice = records::decode_topten(topten_record_at(file, 0));
    EXPECT_STREQ(alice.NAME, "ALICE");
    EXPECT_EQ(alice.POINT, 975);
    EXPECT_EQ(alice.PERCENT, 97.0f);
    const save_record bob = records::decode_topten(topten_record_at(file, 1));
    EXPECT_STREQ(bob.NAME, "BOB");
    EXPECT_EQ(bob.POINT, 900);
    EXPECT_EQ(bob.PERCENT, 90.0f);
}

TEST(TopTenCodec, AnUnterminatedNameAndANaNPercentAreReadSafely) {
    const test::Bytes file = test::fixture("topten_three.hex");
    const save_record entry = records::decode_topten(topten_record_at(file, 2));
    // The 20-byte field is full to its end. Reading puts the terminator in its last byte, so the
    // twentieth character is lost.
    EXPECT_STREQ(entry.NAME, "TWENTYCHARACTERSLON");  // 19 characters and the terminator
    EXPECT_EQ(entry.POINT, 500);
    // NaN is unequal to everything, itself included, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(entry.PERCENT));
}

TEST(TopTenCodec, WritesTheSameBytesItReads) {
    const test::Bytes file = test::fixture("topten_three.hex");
    // The third record is left out because it cannot come back the same: reading replaces the last
    // byte of its name with a terminator.
    for (std::size_t i = 0; i < 2; ++i) {
        std::array<std::uint8_t, kTopTenSize> out{};
        records::encode_topten(records::decode_topten(topten_record_at(file, i)), out);
        EXPECT_TRUE(std::equal(out.begin(), out.end(), file.begin() + i * kTopTenSize)) << i;
    }
}

TEST(TopTenCodec, NegativePointsAndPercentRoundTrip) {
    save_record entry{};
    std::strcpy(entry.NAME, "loser");
    entry.POINT = -75;
    entry.PERCENT = -7.0f;
    std::array<std::uint8_t, kTopTenSize> out{};
    records::encode_topten(entry, out);
    // The points follow the 20-byte name at 20 and 21, and the percent takes 22 to 25. Both are
    // stored low byte first, so the float's sign and exponent are in the last byte, 25.
    EXPECT_EQ(out[20], 0xB5);  // -75 = FFB5h
    EXPECT_EQ(out[21], 0xFF);
    EXPECT_EQ(out[25], 0xC0);  // -7.0f = C0E00000h
    EXPECT_EQ(out[24], 0xE0);
    const save_record back = records::decode_topten(out);
    EXPECT_EQ(back.POINT, -75);
    EXPECT_EQ(back.PERCENT, -7.0f);
}

}  // namespace

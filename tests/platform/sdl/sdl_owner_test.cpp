// The one owner of the SDL library: holders of the audio and video
// subsystems come and go in any order, and the library is up exactly while
// someone holds it; a holder that failed to start takes nothing down.
#include "platform/sdl/sdl_owner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/support/scoped_env.h"

namespace {

// Gives each test the dummy audio and video drivers, so no sound device or display is needed, and
// requires that no SDL subsystem is up before the test or after it. SDL_WasInit(0) returns the
// mask of everything initialised, so one comparison with 0 covers all subsystems.
class SdlOwnerTest : public ::testing::Test {
protected:
    // The drivers are named before any holder starts, because SDL picks a driver while the
    // subsystem initialises. A failed assertion here makes GoogleTest skip the test body.
    void SetUp() override {
        env_.set("SDL_AUDIODRIVER", "dummy");
        env_.set("SDL_VIDEODRIVER", "dummy");
        ASSERT_EQ(SDL_WasInit(0), 0u) << "something else in this process holds SDL";
    }
    void TearDown() override { EXPECT_EQ(SDL_WasInit(0), 0u) << "SDL left initialised"; }

    test::ScopedEnv env_;
};

struct HolderCase {
    const char* name;
    std::uint32_t first;
    std::uint32_t second;
    bool first_goes_first;  // which holder is dropped first
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const HolderCase& c, std::ostream* os) { *os << c.name; }

class SdlOwnerPairs : public SdlOwnerTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(SdlOwnerPairs, LibraryStaysUpUntilTheLastHolderGoes) {
    const HolderCase& c = GetParam();
    auto first = std::make_unique<pc::SdlSubsystems>(c.first);
    ASSERT_TRUE(first->ok()) << SDL_GetError();
    EXPECT_EQ(SDL_WasInit(c.first), c.first);
    auto second = std::make_unique<pc::SdlSubsystems>(c.second);
    ASSERT_TRUE(second->ok()) << SDL_GetError();
    EXPECT_EQ(SDL_WasInit(c.first | c.second), c.first | c.second);

    // References to the two pointers, not copies, so the resets below destroy the holders
    // themselves in whichever order the case asks for.
    auto& goes = c.first_goes_first ? first : second;
    auto& stays = c.first_goes_first ? second : first;
    const std::uint32_t kept = c.first_goes_first ? c.second : c.first;
    const std::uint32_t dropped = c.first_goes_first ? c.first : c.second;
    goes.reset();
    EXPECT_EQ(SDL_WasInit(kept), kept) << "the remaining holder lost its subsystem";
    // With audio held twice, dropped equals kept and the subsystem must stay up for the other
    // holder; it is expected down only when the two differ.
    if (dropped != kept) {
        EXPECT_EQ(SDL_WasInit(dropped), 0u) << "a subsystem nobody holds is still up";
    }
    stays.reset();
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Holders, SdlOwnerPairs,
    ::testing::Values(HolderCase{"AudioTwiceFirstGoesFirst", SDL_INIT_AUDIO, SDL_INIT_AUDIO, true},
                      HolderCase{"AudioTwiceLastGoesFirst", SDL_INIT_AUDIO, SDL_INIT_AUDIO, false},
                      HolderCase{"AudioThenVideoAudioGoesFirst", SDL_INIT_AUDIO, SDL_INIT_VIDEO, true},
                      HolderCase{"AudioThenVideoVideoGoesFirst", SDL_INIT_AUDIO, SDL_INIT_VIDEO, false},
                      HolderCase{"VideoThenAudioVideoGoesFirst", SDL_INIT_VIDEO, SDL_INIT_AUDIO, true}),
    [](const ::testing::TestParamInfo<HolderCase>& info) { return std::string(info.param.name); });

TEST_F(SdlOwnerTest, HolderThatFailsToStartTakesNothingDown) {
    {
        test::ScopedEnv bad;
        bad.set("SDL_AUDIODRIVER", "no-such-driver");
        const pc::SdlSubsystems audio(SDL_INIT_AUDIO);
        EXPECT_FALSE(audio.ok());
        EXPECT_EQ(SDL_WasInit(0), 0u) << "a failed start left the library up";
    }

    const pc::SdlSubsystems video(SDL_INIT_VIDEO);
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    {
        test::ScopedEnv bad;
        bad.set("SDL_AUDIODRIVER", "no-such-driver");
        const pc::SdlSubsystems audio(SDL_INIT_AUDIO);
        EXPECT_FALSE(audio.ok());
    }
    // Checked after the inner block, so the failed holder's destructor has run too: neither its
    // failed start nor its end may release the video.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), static_cast<std::uint32_t>(SDL_INIT_VIDEO))
        << "a failed holder pulled the video from under its holder";
}

}  // namespace

// The SDL library opened at run time: every function the program calls is
// found in it (and is the library's own, not the program's forwarder of the
// same name); a machine without it, or with a library that lacks a
// function, gets no table and a message saying why, and the forwarders then
// fail as SDL itself fails.
#include "platform/sdl/sdl_library.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scoped_env.h"

namespace {

TEST(SdlLibrary, FindsEveryFunctionInTheLibraryItself) {
    const pc::sdl::Library library(pc::sdl::kSoname);
    const pc::sdl::Functions* f = library.functions();
    ASSERT_NE(f, nullptr) << library.error();
    EXPECT_EQ(library.error(), "");
#define PC_SDL_CHECK(ret, name, params, args)                                                      \
    EXPECT_NE(reinterpret_cast<void*>(f->name), nullptr) << #name;                                 \
    EXPECT_NE(reinterpret_cast<void*>(f->name), reinterpret_cast<void*>(&::name))                 \
        << #name " is the program's forwarder: a call would pass itself on for ever";
    PC_SDL_FUNCTIONS(PC_SDL_CHECK)
#undef PC_SDL_CHECK
    EXPECT_NE(reinterpret_cast<void*>(f->SDL_InitSubSystem), reinterpret_cast<void*>(&::SDL_InitSubSystem));
    EXPECT_NE(reinterpret_cast<void*>(f->SDL_GetError), reinterpret_cast<void*>(&::SDL_GetError));
}

struct Unusable {
    const char* soname;
    const char* says;  // part of the message
};

class SdlLibraryUnusable : public ::testing::TestWithParam<Unusable> {};

TEST_P(SdlLibraryUnusable, GivesNoTableAndSaysWhy) {
    const pc::sdl::Library library(GetParam().soname);
    EXPECT_EQ(library.functions(), nullptr);
    EXPECT_NE(library.error().find(GetParam().says), std::string::npos) << library.error();
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, SdlLibraryUnusable,
    ::testing::Values(Unusable{"libfifteen-no-such-library.so.0", "libfifteen-no-such-library.so.0"},
                      // a library that opens but is not SDL: the first function it lacks is named
                      Unusable{"libz.so.1", "SDL_SetHint"}));

TEST(SdlLibrary, ProgramsLibraryIsOpenedOnceAndStaysUsable) {
    const pc::sdl::Functions* first = pc::sdl::functions();
    ASSERT_NE(first, nullptr) << pc::sdl::load_error();
    EXPECT_TRUE(pc::sdl::loaded());
    EXPECT_EQ(pc::sdl::functions(), first);
    EXPECT_EQ(pc::sdl::load_error(), "");
    // The forwarders reach the library: SDL's own failure and its own text.
    test::ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), -1);
    EXPECT_NE(std::string(SDL_GetError()).find("no-such-driver"), std::string::npos) << SDL_GetError();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    SDL_Quit();
}

}  // namespace

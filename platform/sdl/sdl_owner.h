// The one owner of the SDL library in the program. The speaker and the
// window each hold the subsystems they use through an SdlSubsystems; SDL is
// initialised (without its signal handlers: the backends handle signals) by
// the first holder and quit when the last one lets go, so neither can pull
// the library from under the other.
#pragma once
#include <cstdint>
#include <string>

namespace pc {

class SdlSubsystems {
public:
    // flags: SDL_INIT_AUDIO, SDL_INIT_VIDEO, ... Never throws: check ok().
    explicit SdlSubsystems(std::uint32_t flags);
    ~SdlSubsystems();
    SdlSubsystems(const SdlSubsystems&) = delete;
    SdlSubsystems& operator=(const SdlSubsystems&) = delete;

    // The subsystems came up (with no device or driver they may not).
    bool ok() const { return ok_; }
    // SDL's reason when they did not ("" when it gave none).
    const std::string& error() const { return error_; }

private:
    std::uint32_t flags_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace pc

// Segment:offset addresses for buffers a program hands a driver (ES:DX), as
// on the PC. A host address does not fit in 32 bits, so a segment names a
// block of the program's memory that FP_SEG registered; the offset counts
// from its start. The machine remembers the last few blocks.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

constexpr int kFarSegmentSlots = 16;
constexpr std::uint16_t kFirstFarSegment = 0x1000;

struct FarSegments {
    std::array<const void*, kFarSegmentSlots> blocks{};
    int next = 0;  // the slot the next new block takes
};

// The machine's blocks handed out by segment.
FarSegments& far_segments();

// The segment and offset of p (p's block is registered by FP_SEG).
std::uint16_t FP_SEG(const void* p);
std::uint16_t FP_OFF(const void* p);

// The memory at seg:off, or nullptr when seg names no registered block.
const void* far_address(std::uint16_t seg, std::uint16_t off);

}  // namespace pc

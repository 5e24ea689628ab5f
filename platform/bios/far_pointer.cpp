/*
 * Gives host pointers 16-bit segments from a ring of slots: FP_SEG finds or registers a block, and
 * far_address turns the segment and offset back into a host address.
 */
#include "platform/bios/far_pointer.h"


namespace pc {

std::uint16_t FP_SEG(const void* p) {
    FarSegments& f = far_segments();
    for (int i = 0; i < kFarSegmentSlots; ++i)
        if (f.blocks[static_cast<std::size_t>(i)] == p) return static_cast<std::uint16_t>(kFirstFarSegment + i);
    // The seventeenth distinct pointer takes slot 0 again, so segment 0x1000 then names the new
    // block.
    const int slot = f.next;
    f.blocks[static_cast<std::size_t>(slot)] = p;
    f.next = (slot + 1) % kFarSegmentSlots;
    return static_cast<std::uint16_t>(kFirstFarSegment + slot);
}

std::uint16_t FP_OFF(const void*) { return 0; }

const void* far_address(std::uint16_t seg, std::uint16_t off) {
    const int slot = seg - kFirstFarSegment;
    if (slot < 0 || slot >= kFarSegmentSlots) return nullptr;
    const void* base = far_segments().blocks[static_cast<std::size_t>(slot)];
    if (base == nullptr) return nullptr;
    return static_cast<const std::uint8_t*>(base) + off;
}

}  // namespace pc

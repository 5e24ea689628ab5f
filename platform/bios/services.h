// The services the BIOS serves itself, one file each, dispatched by int86.
#pragma once
#include "platform/bios/bios.h"

namespace pc {

void video_service(const REGS& in, REGS& out);     // 10h
void keyboard_service(const REGS& in, REGS& out);  // 16h
void mouse_service(const REGS& in, REGS& out, SREGS& segs);  // 33h

}  // namespace pc

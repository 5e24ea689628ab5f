// The graphics screen's size in pixels, for the devices that draw it and
// the backends that show it.
#pragma once

namespace pc {

constexpr int kGraphicsWidth = 640;
constexpr int kGraphicsHeight = 480;

}  // namespace pc

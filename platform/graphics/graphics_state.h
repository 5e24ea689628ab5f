// The graphics screen: 640 x 480 pixels of the 16 standard colours, one
// byte per pixel (colour 0..15), row after row. Off (empty) until a program
// opens it; while it is on, backends show it instead of the text cells.
#pragma once
#include <cstdint>
#include <vector>

namespace pc {

constexpr int kGraphicsWidth = 640;
constexpr int kGraphicsHeight = 480;

struct GraphicsState {
    bool active = false;
    std::vector<std::uint8_t> pixels;  // kGraphicsWidth * kGraphicsHeight while active
};

}  // namespace pc

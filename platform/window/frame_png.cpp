#include "platform/window/frame_png.h"

#include <exception>
#include <vector>

#include "platform/graphics/graphics_size.h"
#include "platform/video/png_writer.h"
#include "platform/video/pc_palette.h"
#include "platform/window/text_renderer.h"

namespace pc::win {

std::string write_text_png(const PcFont& font, const ScreenCells& cells, const Cursor& cursor,
                           const std::string& path, BlinkPhase phase) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kTextWidth) * kTextHeight);
    draw_text_screen(font, cells, cursor, phase, pixels);
    return write_png_file({kTextWidth, kTextHeight, pixels, kPalette}, path);
}

std::string write_recorded_frame_png(const RecordedFrame& frame, const std::string& path) {
    // A recorded frame holds the pointer as the mouse driver drew it into
    // the cells or pixels: it is written as it stands.
    if (frame.pixels) {
        std::vector<std::uint8_t> pixels(*frame.pixels);
        pixels.resize(static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight, 0);
        return write_png_file({kGraphicsWidth, kGraphicsHeight, pixels, kPalette}, path);
    }
    try {
        static const PcFont font = load_pc_font();  // read once, however many frames are written
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kTextWidth) * kTextHeight);
        draw_text_screen(font, frame.cells, frame.cursor, BlinkPhase{}, pixels);
        return write_png_file({kTextWidth, kTextHeight, pixels, kPalette}, path);
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace pc::win

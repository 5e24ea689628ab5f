// Text screens as PNG pictures drawn with the PC font, exactly as the window
// shows them: for tests, and for looking at a failing test's frames.
#pragma once
#include <string>

#include "platform/scripted/scripted_backend.h"
#include "platform/window/blink.h"
#include "platform/window/pc_font.h"

namespace pc::win {

// Writes the 640x400 picture of cells and cursor (blinking things at the
// phase given: shown, by default) to path. Returns an empty string on
// success, else what went wrong.
std::string write_text_png(const PcFont& font, const ScreenCells& cells, const Cursor& cursor,
                           const std::string& path, BlinkPhase phase = {});

// Writes a frame the scripted backend recorded: the text screen drawn with
// the system's PC font (640x400), or the graphics screen (640x480), with the
// mouse pointer where the frame shows it.
std::string write_recorded_frame_png(const RecordedFrame& frame, const std::string& path);

}  // namespace pc::win

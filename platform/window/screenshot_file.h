// A screenshot as a new PNG file in a directory: fifteen-0001.png,
// fifteen-0002.png, ... taking the first name not yet used. The file is
// created exclusively, so an earlier screenshot (or any other file) is
// never overwritten, even by a second game in the same directory.
#pragma once
#include <string>

#include "platform/video/png_writer.h"

namespace pc::win {

constexpr int kMaxScreenshots = 9999;

// Returns the path written; throws std::runtime_error when no file could
// be created or written.
std::string write_new_png(const IndexedImage& image, const std::string& directory,
                          const std::string& prefix = "fifteen");

}  // namespace pc::win

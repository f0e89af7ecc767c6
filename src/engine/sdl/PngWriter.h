// SPDX-License-Identifier: GPL-3.0-or-later
// Writes RGBA8 pictures as PNG files: the desktop's window screenshots and the offscreen pictures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA8 pixels (row-major, width*height*4 bytes) as a PNG file (libpng).
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine

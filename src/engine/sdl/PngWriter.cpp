// SPDX-License-Identifier: GPL-3.0-or-later
// PNG writing with libpng, through an atomic file so a failed write leaves the old picture whole.
#include "engine/sdl/PngWriter.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/AtomicFile.h"

namespace engine {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "Not a picture: " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                std::to_string(rgba.size()) + " bytes";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // libpng writes into our temporary, never the target: its own file writer deletes the file
    // at the path when anything fails, whatever that file was.
    AtomicFile file;
    if (const std::error_code e = file.open(path)) {
        error = "Could not write " + path + ": " + e.message();
        return false;
    }
    const int fd = ::dup(file.fd());
    std::FILE* stream = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!stream) {
        if (fd >= 0) ::close(fd);
        error = "Could not write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool encoded = png_image_write_to_stdio(&image, stream, 0, rgba.data(), width * 4, nullptr) != 0;
    const std::string why = encoded ? std::string() : image.message;
    png_image_free(&image);
    const bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
    const int flushErrno = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!encoded || !flushed || !closed) {
        file.fail(flushed && closed ? std::make_error_code(std::errc::io_error)
                                    : std::error_code(flushed ? errno : flushErrno, std::generic_category()));
        error = "Could not write " + path + ": " + (encoded ? file.error().message() : why);
        return false;
    }
    if (const std::error_code e = file.commit()) {
        error = "Could not write " + path + ": " + e.message();
        return false;
    }
    return true;
}

}  // namespace engine

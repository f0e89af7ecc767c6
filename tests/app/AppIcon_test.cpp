// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon compiled into the program is the installed 64-pixel icon, and decodes.
#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "app/AppIcon.h"

using namespace quorix;

TEST(AppIcon, IsTheInstalledSixtyFourPixelPng) {
    const auto bytes = quorix::appIconPng();
    std::ifstream in(QUORIX_SOURCE_DIR "/data/icons/org.quorix.Quorix-64.png", std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), file);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << image.message;
    EXPECT_EQ(image.width, 64u);
    EXPECT_EQ(image.height, 64u);
    png_image_free(&image);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon as PNG bytes, for the window (the file is generated from data/icons/).
#pragma once
#include <span>

namespace quorix {

std::span<const unsigned char> appIconPng();

}  // namespace quorix

// SPDX-License-Identifier: GPL-3.0-or-later
// An Image that can clip its children: with clipping on, the children are drawn and hit only
// inside the panel's rectangle.
#pragma once
#include "engine/ui/Image.h"

namespace engine {

class Panel : public Image {
public:
    bool clipChildren() const { return clipChildren_; }
    void setClipChildren(bool c) { clipChildren_ = c; }
    bool clipsChildren() const override { return clipChildren_; }

private:
    bool clipChildren_ = false;
};

}  // namespace engine

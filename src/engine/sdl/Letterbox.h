// SPDX-License-Identifier: GPL-3.0-or-later
// Where the portrait picture (9:19.5) sits in the window's drawable area, and the conversions
// between window points (what SDL's mouse events report), drawable pixels and viewport pixels.
// The picture fills the height of a landscape window, centred, and the renderer fills the rest of
// the width with the screen's own background, so a wide window reads as one screen. On a HiDPI
// screen the drawable is larger than the window, so the viewport is sharp.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Camera.h"

namespace engine {

struct Letterbox {
    // Width : height = 9 : 19.5 = 18 : 39, kept in whole numbers so that sizes come out exact.
    static constexpr int kAspectWidth = 18, kAspectHeight = 39;
    static int widthForHeight(int h) {
        return static_cast<int>(static_cast<long long>(h) * kAspectWidth / kAspectHeight);
    }
    static int heightForWidth(int w) {
        return static_cast<int>(static_cast<long long>(w) * kAspectHeight / kAspectWidth);
    }

    int drawableWidth = 0, drawableHeight = 0;
    int x = 0, y = 0, width = 0, height = 0;  // the viewport inside the drawable, pixels
    float pixelsPerPointX = 1, pixelsPerPointY = 1;

    static Letterbox fit(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
        Letterbox b;
        b.drawableWidth = drawableWidth > 0 ? drawableWidth : 1;
        b.drawableHeight = drawableHeight > 0 ? drawableHeight : 1;
        if (static_cast<long long>(b.drawableWidth) * kAspectHeight >=
            static_cast<long long>(b.drawableHeight) * kAspectWidth) {
            b.height = b.drawableHeight;
            b.width = widthForHeight(b.drawableHeight);
        } else {
            b.width = b.drawableWidth;
            b.height = heightForWidth(b.drawableWidth);
        }
        if (b.width < 1) b.width = 1;
        if (b.height < 1) b.height = 1;
        b.x = (b.drawableWidth - b.width) / 2;
        b.y = (b.drawableHeight - b.height) / 2;
        if (windowWidth > 0) b.pixelsPerPointX = static_cast<float>(b.drawableWidth) / windowWidth;
        if (windowHeight > 0) b.pixelsPerPointY = static_cast<float>(b.drawableHeight) / windowHeight;
        return b;
    }

    Viewport viewport() const { return {width, height}; }

    // A window point in viewport pixels (negative or beyond the size beside the picture).
    Vec2 fromWindow(Vec2 p) const { return {p.x * pixelsPerPointX - x, p.y * pixelsPerPointY - y}; }
    // A touch position, 0..1 across the window, in viewport pixels.
    Vec2 fromNormalized(Vec2 n) const { return {n.x * drawableWidth - x, n.y * drawableHeight - y}; }
    // A viewport rectangle in window points (for the IME's candidate window).
    Rect toWindow(Rect r) const {
        return {(r.x + x) / pixelsPerPointX, (r.y + y) / pixelsPerPointY, r.w / pixelsPerPointX, r.h / pixelsPerPointY};
    }
};

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
// The region diff of two draw lists.
#include "engine/render/DrawRegions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect unite(const PixelRect& p, const PixelRect& q) {
    const int x0 = std::min(p.x, q.x), y0 = std::min(p.y, q.y);
    const int x1 = std::max(p.x + p.w, q.x + q.w), y1 = std::max(p.y + p.h, q.y + q.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long area(const PixelRect& p) { return static_cast<long long>(p.w) * p.h; }

}  // namespace

bool overlaps(const PixelRect& p, const PixelRect& q) {
    return p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
}

bool triangleBounds(const DrawTriangles& tris, PixelRect& out) {
    if (tris.vertices.empty()) return false;
    float x0 = tris.vertices[0].pos.x, x1 = x0, y0 = tris.vertices[0].pos.y, y1 = y0;
    for (const Vertex& v : tris.vertices) {
        x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
        y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
    }
    const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
    out = {l, t, static_cast<int>(std::ceil(x1)) + 1 - l, static_cast<int>(std::ceil(y1)) + 1 - t};
    return true;
}

std::vector<PixelRect> changedRegions(const DrawList& before, const DrawList& after, const CommandBounds& bounds) {
    const PixelRect all{0, 0, after.width, after.height};
    if (before.width != after.width || before.height != after.height || !(before.clear == after.clear)) return {all};
    // What differs lies between the lists' common beginning and common end.
    const auto& b = before.commands;
    const auto& a = after.commands;
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    std::vector<PixelRect> regions;
    const auto add = [&](const DrawCommand& command) {
        PixelRect r;
        if (!bounds(command, r)) return;
        const PixelRect c = intersect(r, all);
        if (c.w > 0 && c.h > 0) regions.push_back(c);
    };
    const auto isClip = [](const DrawCommand& c) {
        return !std::holds_alternative<DrawTriangles>(c) && !std::holds_alternative<DrawText>(c);
    };
    if (a.size() == b.size()) {
        // Command for command: a pixel can change only where a changed command draws, before or after.
        for (std::size_t i = head; i + tail < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            // A changed clip changes what every later command shows: all of it is redrawn.
            if (isClip(a[i]) || isClip(b[i])) return {all};
            add(b[i]);
            add(a[i]);
        }
    } else {
        // Commands came or went: everything between the common ends.
        for (const auto* list : {&b, &a})
            for (std::size_t i = head; i + tail < list->size(); ++i) {
                if (isClip((*list)[i])) return {all};
                add((*list)[i]);
            }
    }
    // Overlapping rectangles become one; past a few, the pair whose union grows least merges.
    constexpr std::size_t kMostRegions = 6;
    const auto mergeAt = [&](std::size_t i, std::size_t j) {
        regions[i] = unite(regions[i], regions[j]);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
    };
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < regions.size() && !again; ++i)
            for (std::size_t j = i + 1; j < regions.size() && !again; ++j)
                if (overlaps(regions[i], regions[j])) {
                    mergeAt(i, j);
                    again = true;
                }
    }
    while (regions.size() > kMostRegions) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < regions.size(); ++i)
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                const long long growth = area(unite(regions[i], regions[j])) - area(regions[i]) - area(regions[j]);
                if (best < 0 || growth < best) best = growth, bi = i, bj = j;
            }
        mergeAt(bi, bj);
    }
    return regions;
}

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/encoders/ChunkCutter.h"

#include <algorithm>

namespace quorix {

void ChunkCutter::push(const float* samples, int count) {
    if (count > 0) pending_.insert(pending_.end(), samples, samples + count);
}

bool ChunkCutter::next(std::vector<float>& input, std::size_t& frames) {
    const Rule& r = rule_;
    for (; scanned_ + r.past < pending_.size(); ++scanned_) {
        run_ = pending_[scanned_] == 0.0f ? run_ + 1 : 0;
        if (run_ < r.quietBefore + r.quietAfter) continue;
        // The zeros are [scanned_ + 1 - run_, scanned_]: the latest boundary with quietAfter of
        // them after it, if quietBefore of them come before it.
        const std::size_t end = scanned_ + 1 - r.quietAfter;
        const std::size_t at = end / r.frame * r.frame;
        if (at < r.least || at < scanned_ + 1 - run_ + r.quietBefore || at + r.past > pending_.size()) continue;
        input.assign(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at + r.past));
        frames = at / r.frame;
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
        // What is left starts with zeros; counting starts afresh there.
        scanned_ = 0;
        run_ = 0;
        return true;
    }
    return false;
}

std::vector<float> ChunkCutter::rest() {
    std::vector<float> out;
    out.swap(pending_);
    scanned_ = run_ = 0;
    return out;
}

}  // namespace quorix

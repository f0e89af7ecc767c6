// SPDX-License-Identifier: GPL-3.0-or-later
// The ordered half of encoding on every core: the chunks a ChunkCutter cuts go to threads of
// their own and come back, in order, to the writer that joins them, with no more under way than
// there are cores (and one more).
#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "app/encoders/ChunkCutter.h"

namespace quorix {

template <class Chunk>
class ChunkedEncoding {
public:
    // Encodes a chunk on a thread of its own: its samples, how many of its frames belong to the
    // stream (0: all of them, the last chunk's) and its place, 0 first.
    using Encode = std::function<Chunk(std::vector<float> input, std::size_t keep, int index)>;
    // Takes finished chunks, in order, on the writer's thread.
    using Take = std::function<void(Chunk& chunk)>;

    ChunkedEncoding(ChunkCutter::Rule rule, Encode encode, Take take)
        : cutter_(rule),
          encode_(std::move(encode)),
          take_(std::move(take)),
          inFlight_(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8) + 1) {}
    ~ChunkedEncoding() {
        for (auto& f : running_)
            if (f.valid()) f.wait();
    }
    ChunkedEncoding(const ChunkedEncoding&) = delete;
    ChunkedEncoding& operator=(const ChunkedEncoding&) = delete;

    void push(const float* samples, int count) {
        cutter_.push(samples, count);
        std::vector<float> input;
        std::size_t frames = 0;
        while (cutter_.next(input, frames)) launch(std::move(input), frames);
    }
    // What is left as the last chunk, then every chunk taken.
    void finish() {
        std::vector<float> last = cutter_.rest();
        if (!last.empty() || chunks_ == 0) launch(std::move(last), 0);
        takeWhileMoreThan(0);
    }
    // How many chunks were encoded apart so far.
    int chunks() const { return chunks_; }

private:
    void launch(std::vector<float> input, std::size_t keep) {
        running_.push_back(std::async(std::launch::async, encode_, std::move(input), keep, chunks_++));
        takeWhileMoreThan(inFlight_);
    }
    void takeWhileMoreThan(std::size_t n) {
        while (running_.size() > n) {
            Chunk c = running_.front().get();
            running_.pop_front();
            take_(c);
        }
    }

    ChunkCutter cutter_;
    Encode encode_;
    Take take_;
    std::size_t inFlight_;
    int chunks_ = 0;
    std::deque<std::future<Chunk>> running_;
};

}  // namespace quorix

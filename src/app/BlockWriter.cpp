// SPDX-License-Identifier: GPL-3.0-or-later
// The export's writing thread and its hand-over of one block at a time.
#include "app/BlockWriter.h"

#include <utility>

namespace quorix {
namespace {
// The web build has no threads: there each block is written as it comes.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

BlockWriter::BlockWriter(engine::AtomicFile& file) : file_(file) {
    if (kThreads) thread_ = std::thread([this] { run(); });
}

BlockWriter::~BlockWriter() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BlockWriter::write(std::vector<std::uint8_t>& block) {
    if (block.empty()) return;
    if (!thread_.joinable()) {
        if (file_.write(block.data(), block.size())) failed_.store(true, std::memory_order_relaxed);
        block.clear();
        return;
    }
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
        std::swap(block_, block);
        busy_ = true;
    }
    changed_.notify_all();
    block.clear();
}

void BlockWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stop_; });
        if (!busy_) return;
        lock.unlock();
        if (file_.write(block_.data(), block_.size())) failed_.store(true, std::memory_order_relaxed);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace quorix

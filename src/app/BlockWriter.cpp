// The export's writing thread and its hand-over of one block at a time.
#include "app/BlockWriter.h"

#include <utility>

namespace quorix {

BlockWriter::BlockWriter(engine::AtomicFile& file) : file_(file), thread_([this] { run(); }) {}

BlockWriter::~BlockWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BlockWriter::write(std::vector<std::uint8_t>& block) {
    if (block.empty()) return;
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

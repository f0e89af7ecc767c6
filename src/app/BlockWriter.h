// SPDX-License-Identifier: GPL-3.0-or-later
// Writes blocks of bytes to a file on a thread of its own, one block behind its caller: the export
// goes on making the next block while the kernel copies the last one, which is about as long.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.h"

namespace quorix {

class BlockWriter {
public:
    // The file is the writer's alone until it is destroyed.
    explicit BlockWriter(engine::AtomicFile& file);
    // Writes the block under way, then ends the thread.
    ~BlockWriter();
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Takes the block, waiting while the one before is still being written; `block` comes back
    // empty, with that one's memory for reuse.
    void write(std::vector<std::uint8_t>& block);
    // True from the first failed write on.
    bool failed() const { return failed_.load(std::memory_order_relaxed); }

private:
    void run();

    engine::AtomicFile& file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::uint8_t> block_;  // the writer thread's while busy_
    bool busy_ = false, stop_ = false;
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

}  // namespace quorix

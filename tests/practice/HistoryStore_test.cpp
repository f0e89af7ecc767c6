// SPDX-License-Identifier: GPL-3.0-or-later
// The app's history store: runs kept while another instance holds the file locked go in once it is
// free, in order, on the desktop's thread and from frames alike; reads add the kept runs; the end
// of the app waits a little for a lock rather than dropping what it keeps.
#include "practice/HistoryStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "engine/headless/HeadlessPlatform.h"
#include "practice/History.h"
#include "support/FreshSettings.h"

using namespace quorix;
using namespace quorix::practice;

namespace {

// Another instance holding the history so that it can neither be read nor written.
class LockHolder {
public:
    explicit LockHolder(const std::string& file) {
        sqlite3_open(file.c_str(), &db_);
        ok_ = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE runs SET lesson = lesson;",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool ok() const { return ok_; }
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

RunRecord run(int lesson, std::int64_t time, double accuracy) {
    RunRecord r;
    r.time = time;
    r.lesson = lesson;
    r.rangeEnd = lesson + 1;
    r.sent = "KMKMM MKKMK";
    r.copied = "KMKMM MKKMR";
    r.accuracy = accuracy;
    return r;
}

struct HistoryStoreTest : FreshSettings, ::testing::WithParamInterface<HistoryStore::Mode> {
    engine::HeadlessHost host;
    std::string file() const { return host.dataFolder() + "/" + History::kFileName; }
    // The web build's file system takes no locks between connections: nothing to hold there.
    static bool locksWork() {
#ifdef __EMSCRIPTEN__
        return false;
#else
        return true;
#endif
    }
    void fill(int n) {
        History h(host.dataFolder());
        for (int i = 0; i < n; ++i) {
            RunRecord r = run(1 + i % 3, 1000 + i, 50 + i % 50);
            ASSERT_TRUE(h.store(r));
        }
    }
};

TEST_P(HistoryStoreTest, RunsKeptWhileTheFileIsLockedGoInOnceItIsFreeInOrder) {
    if (!locksWork()) GTEST_SKIP() << "no locks between connections here";
    fill(300);
    HistoryStore store(host.runtime(), GetParam());
    LockHolder other(file());
    ASSERT_TRUE(other.ok());
    std::vector<HistoryStore::Ticket> tickets;
    for (int i = 0; i < 3; ++i) tickets.push_back(store.submit(run(2, 5000 + i, 91)));
    ASSERT_TRUE(store.settle(10)) << "a run waiting for its next attempt leaves the store idle";
    for (const HistoryStore::Ticket t : tickets) {
        EXPECT_EQ(store.status(t).state, HistoryStore::State::Waiting);
        EXPECT_EQ(store.status(t).notice, History::Notice::Locked);
    }
    ASSERT_EQ(store.pending().size(), 3u);

    // Meanwhile a read shows the kept runs (the file itself cannot be read under this lock).
    bool read = false;
    History::Progress got;
    store.readProgress(2, 20, [&](History::Progress p) {
        read = true;
        got = std::move(p);
    });
    ASSERT_TRUE(store.settle(10));
    ASSERT_TRUE(read);
    EXPECT_TRUE(got.readFailed);
    EXPECT_EQ(got.points.size(), 3u);
    EXPECT_EQ(got.recent.size(), 3u);

    other.release();
    for (int i = 0; i < 200 && store.status(tickets.back()).state != HistoryStore::State::Saved; ++i) {
        store.settle(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const HistoryStore::Ticket t : tickets) EXPECT_EQ(store.status(t).state, HistoryStore::State::Saved);
    EXPECT_TRUE(store.pending().empty());
    const auto runs = History(host.dataFolder()).allRuns();
    ASSERT_EQ(runs.size(), 303u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(runs[300 + static_cast<std::size_t>(i)].time, 5000 + i);

    // Read again: every run once, from the file now.
    read = false;
    store.readProgress(2, 20, [&](History::Progress p) {
        read = true;
        got = std::move(p);
    });
    ASSERT_TRUE(store.settle(10));
    ASSERT_TRUE(read);
    EXPECT_FALSE(got.readFailed);
    EXPECT_EQ(got.points.size(), 103u);
}

TEST_P(HistoryStoreTest, TheEndOfTheAppWaitsForALockRatherThanDropTheKeptRuns) {
    if (!locksWork()) GTEST_SKIP() << "no locks between connections here";
    fill(10);
    auto store = std::make_unique<HistoryStore>(host.runtime(), GetParam());
    auto other = std::make_unique<LockHolder>(file());
    ASSERT_TRUE(other->ok());
    store->submit(run(1, 9000, 99));
    ASSERT_TRUE(store->settle(10));
    ASSERT_EQ(store->pending().size(), 1u);
#ifndef __EMSCRIPTEN__
    std::thread freeing([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->release();
    });
    if (GetParam() == HistoryStore::Mode::Frames) freeing.join();  // no thread to wait on there
    store.reset();
    if (freeing.joinable()) freeing.join();
#else
    other->release();
    store.reset();
#endif
    const auto runs = History(host.dataFolder()).allRuns();
    ASSERT_EQ(runs.size(), 11u);
    EXPECT_EQ(runs.back().time, 9000);
}

// A platform whose writes become durable only when the test says so, as the browser's copy does.
struct LaterDurable : engine::HeadlessPlatform {
    std::vector<std::function<void(bool)>> waiting;
    void persistData(std::function<void(bool)> done) override { waiting.push_back(std::move(done)); }
};

TEST_P(HistoryStoreTest, ARunIsSavedOnlyWhenThePlatformSaysItIsDurable) {
    LaterDurable platform;
    platform.folder = host.dataFolder();
    HistoryStore store(platform, host.runtime().time(), GetParam());
    const auto durable = store.submit(run(1, 100, 95));
    const auto lost = store.submit(run(1, 101, 96));
    ASSERT_TRUE(store.settle(10));
    ASSERT_EQ(platform.waiting.size(), 2u) << "asked once for each committed run";
    // In the file: read through the store's own connection, which the web build holds alone.
    EXPECT_TRUE(store.pending().empty());
    std::size_t inFile = 0;
    store.readProgress(1, 20, [&](const History::Progress& p) { inFile = p.points.size(); });
    ASSERT_TRUE(store.settle(10));
    EXPECT_EQ(inFile, 2u);
    EXPECT_EQ(store.status(durable).state, HistoryStore::State::Saving) << "committed is not yet saved";
    EXPECT_EQ(store.status(lost).state, HistoryStore::State::Saving);
    platform.waiting[0](true);
    platform.waiting[1](false);
    EXPECT_EQ(store.status(durable).state, HistoryStore::State::Saved);
    EXPECT_EQ(store.status(lost).state, HistoryStore::State::NotSaved);
}

#ifdef __EMSCRIPTEN__
const auto kModes = ::testing::Values(HistoryStore::Mode::Frames);  // no threads there
#else
const auto kModes = ::testing::Values(HistoryStore::Mode::Thread, HistoryStore::Mode::Frames);
#endif

INSTANTIATE_TEST_SUITE_P(BothWays, HistoryStoreTest, kModes, [](const auto& param) {
    return param.param == HistoryStore::Mode::Thread ? std::string("Thread") : std::string("Frames");
});

}  // namespace

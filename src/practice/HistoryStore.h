// SPDX-License-Identifier: GPL-3.0-or-later
// HistoryStore: the app's one way into the practice history while screens run. It keeps every run
// it is given until the file has it, whatever screen comes and goes (it is an app service of the
// runtime), and stores and reads without ever holding up a frame: on its own thread on the
// desktop, and where there are no threads (the web build) one attempt at a time from later
// frames, never waiting for a lock. A store is "saved" only after its row is committed and the
// platform has said that what was written is durable (Platform::persistData).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <thread>
#endif

#include "engine/runtime/AppService.h"
#include "practice/History.h"

namespace engine {
class Platform;
class Runtime;
class Time;
}  // namespace engine

namespace quorix::practice {

class HistoryStore : public engine::AppService {
public:
    // Thread: a worker thread does the attempts (not in the web build, which has no threads).
    enum class Mode { Thread, Frames };
    // Saving: not yet attempted, or written and being made durable; Waiting: the file did not take
    // it (notice says why) and it is tried again; Saved; NotSaved: the platform could not make it
    // durable, or the file will never take it in this session (a newer release's file).
    enum class State { Saving, Waiting, Saved, NotSaved };
    struct Status {
        State state = State::Saving;
        History::Notice notice = History::Notice::None;
    };
    using Ticket = std::uint64_t;

    // How long the desktop's thread waits between attempts while the file is locked, and while it
    // cannot be written for another reason (a full disk may get room).
    static constexpr double kLockedRetry = 0.25, kUnwritableRetry = 5.0;
    // How long the end of the app waits for a locked file before giving up on what is kept.
    static constexpr double kEndWait = 10.0;

#ifdef __EMSCRIPTEN__
    static constexpr Mode kDefaultMode = Mode::Frames;
#else
    static constexpr Mode kDefaultMode = Mode::Thread;
#endif

    explicit HistoryStore(engine::Runtime& runtime, Mode mode = kDefaultMode);
    // The platform gives the data folder and says when a store is durable; time is the frames'.
    HistoryStore(engine::Platform& platform, const engine::Time& time, Mode mode = kDefaultMode);
    ~HistoryStore() override;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Takes the run (giving it a uid) and stores it as soon as the file takes it, after the runs
    // given before it.
    Ticket submit(RunRecord run);
    // The same for a recognition drill's answers (stored together, in one transaction).
    Ticket submitAnswers(std::vector<IcrAnswer> answers);
    Status status(Ticket ticket) const;
    // Runs given but not yet in the file, oldest first (answers aside).
    std::vector<RunRecord> pending() const;
    // What the last attempt found about the file.
    History::Notice notice() const;

    // Reads what the progress page shows of a lesson, with the runs not yet in the file added;
    // done runs on the main thread from a later update().
    void readProgress(int lesson, std::size_t recentRuns, std::function<void(History::Progress)> done);
    // The same with the last runs in one alphabet and every run of one source (see History).
    void readProgress(int lesson, std::size_t recentRuns, std::string alphabet, std::string source,
                      std::function<void(History::Progress)> done);

    // Runs work with the history file where the stores run (the thread, or a later frame), after
    // a store then due; then, once the platform has made what it wrote durable, done(durable) on
    // the main thread from a later update(). For what reads or writes the whole file at once (an
    // export, an import).
    void withHistory(std::function<void(History&)> work, std::function<void(bool durable)> done);

    void update() override;
    double nextDue() const override;
    // Nothing to read or deliver, and no store under way (a store waiting for its next attempt
    // counts as idle). Tests and the end of the app wait for this.
    bool idle() const;
    // Runs update() until idle() or the time is up; true when idle.
    bool settle(double seconds);

private:
    struct Job {
        Ticket ticket;
        RunRecord run;
        std::vector<IcrAnswer> answers;
        bool isAnswers = false;  // the job stores answers, not the run
    };
    struct Transfer {
        std::uint64_t id;
        std::function<void(History&)> work;
    };
    struct Read {
        std::uint64_t id;
        int lesson;
        std::size_t recentRuns;
        std::string alphabet, source;
    };
#ifndef __EMSCRIPTEN__
    void work();
#endif
    bool attemptStore(std::unique_lock<std::mutex>& lock);
    void attemptRead(std::unique_lock<std::mutex>& lock);
    void attemptTransfer(std::unique_lock<std::mutex>& lock);
    History& history();
    double now() const;

    engine::Platform& platform_;
    const engine::Time& time_;
    const Mode mode_;
    std::string folder_;
    std::unique_ptr<History> history_;  // made and used where the attempts run

    mutable std::mutex mutex_;
    std::deque<Job> queue_;
    std::vector<Read> reads_;
    std::vector<std::pair<std::uint64_t, History::Progress>> readsDone_;
    std::map<std::uint64_t, std::function<void(History::Progress)>> readers_;  // main thread only
    std::vector<Transfer> transfers_;
    std::vector<std::uint64_t> transfersDone_;
    std::map<std::uint64_t, std::function<void(bool)>> transferDone_;  // main thread only
    std::vector<std::pair<Ticket, History::Notice>> committed_;
    std::map<Ticket, Status> status_;
    History::Notice notice_ = History::Notice::None;
    double retryAt_ = 0;  // steady clock seconds
    bool attempting_ = false;
    bool stopping_ = false;
    Ticket nextTicket_ = 1;
    std::uint64_t nextRead_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
#ifndef __EMSCRIPTEN__
    std::condition_variable wake_;
    std::thread thread_;  // last: it starts once everything it uses is made
#endif
    void notify();
};

}  // namespace quorix::practice

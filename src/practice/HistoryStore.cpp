// SPDX-License-Identifier: GPL-3.0-or-later
// The history's stores and reads off the frames: a worker thread on the desktop, attempts from
// later frames where there are no threads.
#include "practice/HistoryStore.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"

namespace quorix::practice {
namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Where waiting cannot help in this session.
bool final(History::Notice n) { return n == History::Notice::Newer; }

// The frames' poll while the thread has work whose outcome the main thread must deliver.
constexpr double kPoll = 0.05;

}  // namespace

HistoryStore::HistoryStore(engine::Runtime& runtime, Mode mode)
    : HistoryStore(runtime.platform(), runtime.time(), mode) {}

HistoryStore::HistoryStore(engine::Platform& platform, const engine::Time& time, Mode mode)
    : platform_(platform), time_(time), mode_(mode), folder_(platform.dataFolder()) {
#ifndef __EMSCRIPTEN__
    if (mode_ == Mode::Thread) thread_ = std::thread([this] { work(); });
#endif
}

void HistoryStore::notify() {
#ifndef __EMSCRIPTEN__
    wake_.notify_all();
#endif
}

HistoryStore::~HistoryStore() {
    *alive_ = false;
#ifndef __EMSCRIPTEN__
    if (mode_ == Mode::Thread) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    } else
#endif
    {
        // One last attempt for what is kept, without waiting for a lock.
        std::unique_lock<std::mutex> lock(mutex_);
        while (!queue_.empty() && attemptStore(lock)) {
        }
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!queue_.empty())
        engine::logLine("history: " + std::to_string(queue_.size()) + " run(s) could not be saved before the end: " +
                        (history_ ? history_->detail() : std::string("the history was never opened")));
}

History& HistoryStore::history() {
    // Short waits on the thread, so that an end is never held up long; none in a frame.
    if (!history_) history_ = std::make_unique<History>(folder_, mode_ == Mode::Thread ? 200 : 0);
    return *history_;
}

double HistoryStore::now() const { return steadySeconds(); }

HistoryStore::Ticket HistoryStore::submit(RunRecord run) {
    if (run.uid.empty()) run.uid = newRunId();
    Ticket t = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        t = nextTicket_++;
        status_[t] = {State::Saving, notice_};
        queue_.push_back({t, std::move(run), {}, false});
        // A new run is worth an attempt now, even while an earlier one waits.
        retryAt_ = 0;
    }
    notify();
    return t;
}

HistoryStore::Ticket HistoryStore::submitAnswers(std::vector<IcrAnswer> answers) {
    for (IcrAnswer& a : answers)
        if (a.uid.empty()) a.uid = newRunId();
    Ticket t = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        t = nextTicket_++;
        status_[t] = {State::Saving, notice_};
        queue_.push_back({t, {}, std::move(answers), true});
        retryAt_ = 0;
    }
    notify();
    return t;
}

HistoryStore::Status HistoryStore::status(Ticket ticket) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = status_.find(ticket);
    return it == status_.end() ? Status{State::NotSaved, notice_} : it->second;
}

std::vector<RunRecord> HistoryStore::pending() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RunRecord> out;
    for (const Job& j : queue_)
        if (!j.isAnswers) out.push_back(j.run);
    return out;
}

History::Notice HistoryStore::notice() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return notice_;
}

void HistoryStore::readProgress(int lesson, std::size_t recentRuns, std::function<void(History::Progress)> done) {
    readProgress(lesson, recentRuns, "en", {}, std::move(done));
}

void HistoryStore::readProgress(int lesson, std::size_t recentRuns, std::string alphabet, std::string source,
                                std::function<void(History::Progress)> done) {
    std::uint64_t id = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        id = nextRead_++;
        reads_.push_back({id, lesson, recentRuns, std::move(alphabet), std::move(source)});
        readers_[id] = std::move(done);
    }
    notify();
}

void HistoryStore::withHistory(std::function<void(History&)> work, std::function<void(bool durable)> done) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const std::uint64_t id = nextRead_++;
        transfers_.push_back({id, std::move(work)});
        transferDone_[id] = std::move(done);
    }
    notify();
}

void HistoryStore::attemptTransfer(std::unique_lock<std::mutex>& lock) {
    Transfer t = std::move(transfers_.front());
    transfers_.erase(transfers_.begin());
    attempting_ = true;
    lock.unlock();
    t.work(history());
    lock.lock();
    attempting_ = false;
    transfersDone_.push_back(t.id);
}

// One attempt at the oldest kept run, with the lock held on entry and exit. True when it went in.
bool HistoryStore::attemptStore(std::unique_lock<std::mutex>& lock) {
    Job job = queue_.front();
    attempting_ = true;
    lock.unlock();
    History& h = history();
    const bool ok = job.isAnswers ? h.storeAnswers(job.answers) : h.store(job.run);
    const History::Notice notice = h.notice();
    // A recovery is told with the run that found it, not with every run after.
    if (ok) h.acknowledge();
    lock.lock();
    attempting_ = false;
    notice_ = ok ? History::Notice::None : notice;
    if (ok) {
        queue_.pop_front();
        committed_.emplace_back(job.ticket, notice);
        retryAt_ = 0;
        return true;
    }
    const State state = final(notice) ? State::NotSaved : State::Waiting;
    for (const Job& j : queue_) status_[j.ticket] = {state, notice};
    retryAt_ = final(notice) ? -1 : now() + (notice == History::Notice::Locked ? kLockedRetry : kUnwritableRetry);
    return false;
}

void HistoryStore::attemptRead(std::unique_lock<std::mutex>& lock) {
    const Read r = reads_.front();
    reads_.erase(reads_.begin());
    attempting_ = true;
    lock.unlock();
    History& h = history();
    History::Progress p = h.progress(r.lesson, r.recentRuns, r.alphabet, r.source);
    const History::Notice notice = h.notice();
    lock.lock();
    attempting_ = false;
    if (notice != History::Notice::None || queue_.empty()) notice_ = notice;
    // Runs still kept are added under the same lock that the stores take them out under, so a
    // run is counted once, in the file or here.
    for (const Job& j : queue_) {
        if (j.isAnswers) {
            for (const IcrAnswer& a : j.answers)
                if (a.alphabet == r.alphabet) p.icr.push_back(a);
            continue;
        }
        if (!r.source.empty() && j.run.source == r.source) p.fromSource.push_back(j.run);
        if (j.run.source == History::kEchoSource) p.echoAnswers.push_back(j.run);
        if (j.run.lesson != r.lesson) continue;
        p.points.push_back({j.run.time, j.run.accuracy});
        p.recent.push_back(j.run);
        if (j.run.alphabet == r.alphabet) p.recentInAlphabet.push_back(j.run);
    }
    for (std::vector<RunRecord>* last : {&p.recent, &p.recentInAlphabet})
        if (last->size() > r.recentRuns)
            last->erase(last->begin(), last->end() - static_cast<std::ptrdiff_t>(r.recentRuns));
    if (p.icr.size() > History::kIcrRead)
        p.icr.erase(p.icr.begin(), p.icr.end() - static_cast<std::ptrdiff_t>(History::kIcrRead));
    std::vector<RunRecord> kept;
    for (const Job& j : queue_)
        if (!j.isAnswers) kept.push_back(j.run);
    const auto lower = [](std::optional<float>& a, std::optional<float> b) {
        if (b && (!a || *b < *a)) a = b;
    };
    lower(p.snrNoiseOnly, lowestPassingSnr(kept, r.lesson, false));
    lower(p.snrWithFadingOrQrm, lowestPassingSnr(kept, r.lesson, true));
    readsDone_.emplace_back(r.id, std::move(p));
}

#ifndef __EMSCRIPTEN__
void HistoryStore::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    double endBy = 0;
    for (;;) {
        if (stopping_ && endBy == 0) endBy = now() + kEndWait;
        if (!reads_.empty() && !stopping_) {
            attemptRead(lock);
            continue;
        }
        const bool due = !queue_.empty() && retryAt_ >= 0 && now() >= retryAt_;
        if (due) {
            attemptStore(lock);
            continue;
        }
        if (!transfers_.empty() && !stopping_) {
            attemptTransfer(lock);
            continue;
        }
        if (stopping_) {
            // At the end only a lock is worth waiting for, and not for long.
            if (queue_.empty() || retryAt_ < 0 || notice_ != History::Notice::Locked || now() >= endBy) return;
        }
        if (queue_.empty() || retryAt_ < 0) wake_.wait(lock);
        else wake_.wait_for(lock, std::chrono::duration<double>(retryAt_ - now()));
    }
}
#endif

void HistoryStore::update() {
    std::vector<std::pair<Ticket, History::Notice>> committed;
    std::vector<std::pair<std::uint64_t, History::Progress>> done;
    std::vector<std::uint64_t> transfers;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (mode_ == Mode::Frames) {
            // One piece of work a frame: a read, else an attempt at the oldest kept run.
            if (!reads_.empty()) attemptRead(lock);
            else if (!queue_.empty() && retryAt_ >= 0 && now() >= retryAt_) attemptStore(lock);
            else if (!transfers_.empty()) attemptTransfer(lock);
        }
        committed.swap(committed_);
        done.swap(readsDone_);
        transfers.swap(transfersDone_);
    }
    for (const std::uint64_t id : transfers) {
        auto it = transferDone_.find(id);
        if (it == transferDone_.end()) continue;
        std::function<void(bool)> finished = std::move(it->second);
        transferDone_.erase(it);
        const std::weak_ptr<bool> alive = alive_;
        platform_.persistData([alive, finished = std::move(finished)](bool ok) {
            const auto a = alive.lock();
            if (a && *a && finished) finished(ok);
        });
    }
    for (const auto& [t, notice] : committed) {
        const std::weak_ptr<bool> alive = alive_;
        platform_.persistData([this, alive, t = t, notice = notice](bool ok) {
            const auto a = alive.lock();
            if (!a || !*a) return;
            const std::lock_guard<std::mutex> lock(mutex_);
            status_[t] = {ok ? State::Saved : State::NotSaved, notice};
            if (!ok) engine::logLine("history: a stored run could not be made durable");
        });
    }
    for (auto& [id, progress] : done) {
        auto it = readers_.find(id);
        if (it == readers_.end()) continue;
        auto reader = std::move(it->second);
        readers_.erase(it);
        if (reader) reader(std::move(progress));
    }
}

bool HistoryStore::idle() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const bool storing = !queue_.empty() && retryAt_ >= 0 && retryAt_ <= now();
    // Waiting for the platform to make a store durable is the platform's work, not the store's.
    return reads_.empty() && readsDone_.empty() && committed_.empty() && transfers_.empty() && transfersDone_.empty() &&
           !attempting_ && !storing;
}

double HistoryStore::nextDue() const {
    const double frame = time_.time();
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!readsDone_.empty() || !committed_.empty() || !transfersDone_.empty()) return kDueEveryFrame;
    if (mode_ == Mode::Frames) {
        if (!reads_.empty() || !transfers_.empty()) return kDueEveryFrame;
        if (queue_.empty() || retryAt_ < 0) return kDueNever;
        return frame + std::max(0.0, retryAt_ - now());
    }
    // The thread cannot wake the frames: they look in while it has work.
    if (!reads_.empty() || !transfers_.empty() || attempting_ || (!queue_.empty() && retryAt_ >= 0))
        return frame + kPoll;
    return kDueNever;
}

bool HistoryStore::settle(double seconds) {
    const double end = now() + seconds;
    for (;;) {
        update();
        if (idle()) return true;
        if (now() >= end) return false;
#ifndef __EMSCRIPTEN__
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
#endif
    }
}

}  // namespace quorix::practice

// Resuming routines and timed calls at their moments of the frame.
#include "platform/scheduler.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/download.h"
#include "platform/game_object.h"

namespace tiga {

namespace {
// Keeps the coroutines and delayed operation calls of components and moves them on from
// afterFixedTick, afterUpdate and atEndOfFrame. These make one pass over entries_ for each kind of
// wait, resuming routines whose owner is active and whose wait is met. While a pass runs, stop
// only empties an entry, and reap removes it at the end, so indexes hold when routines start or
// stop one another. Handles given to add belong to the scheduler, which destroys them.
constexpr double kTimeSlack = 1e-6;  // float frame times add up to a hair below a round sum

bool ownerAdvances(const Routine::promise_type& p) { return p.owner->gameObject().activeInHierarchy(); }
}  // namespace

Scheduler::~Scheduler() { stopAll(); }

uint64_t Scheduler::add(Routine::Handle handle) {
    entries_.push_back({handle, nextId_});
    return nextId_++;
}

bool Scheduler::running(uint64_t id) const {
    for (auto& e : entries_)
        if (e.id == id) return e.handle && !e.handle.promise().finished && !e.handle.promise().stopRequested;
    return false;
}

void Scheduler::stop(uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id && e.handle) {
            if (e.handle.promise().executing) {
                // Destroying a coroutine that is not suspended is undefined behaviour, so a
                // running one is only marked here and reap destroys it later.
                e.handle.promise().stopRequested = true;
            } else {
                e.handle.destroy();
                e.handle = {};
            }
        }
}

void Scheduler::stopOwnedBy(const Component* owner) {
    for (auto& e : entries_)
        if (e.handle && e.handle.promise().owner == owner) stop(e.id);
    cancelInvokes(owner);
}

void Scheduler::stopAll() {
    for (auto& e : entries_)
        if (e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    entries_.clear();
    calls_.clear();
}

void Scheduler::resume(Entry& entry) {
    // Copied because the running routine may start another, and the push_back in add can move
    // entries_ and leave the reference dangling.
    Routine::Handle h = entry.handle;
    h.promise().executing = true;
    // Cleared before resuming, so that the next wait the routine sets is not wiped.
    h.promise().wait = {};
    h.resume();
}

// A wait's own test (a WaitUntil) may throw: that fault is the routine's, logged as a step's would be,
// and it ends that routine only.
template <class Ready>
bool Scheduler::isReady(Routine::promise_type& p, Ready& ready) {
    try {
        return ready(p.wait);
    } catch (...) {
        p.unhandled_exception();
        // The reap that closes this pass destroys the routine because of this mark.
        p.stopRequested = true;
        return false;
    }
}

template <class Ready>
void Scheduler::resumeWaiting(RoutineWait::Kind kind, Ready ready) {
    // Routines started while resuming others are appended and wait for their own moment.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Routine::Handle h = entries_[i].handle;
        if (!h) continue;
        auto& p = h.promise();
        if (p.finished || p.stopRequested || p.executing || p.wait.kind != kind) continue;
        // Skipped before its test runs, so an inactive owner also freezes the countdown: 2 seconds
        // left when it is hidden are still 2 when it is shown.
        if (!ownerAdvances(p)) continue;
        if (isReady(p, ready)) resume(entries_[i]);
    }
    reap();
}

void Scheduler::reap() {
    for (auto& e : entries_)
        if (e.handle && !e.handle.promise().executing && (e.handle.promise().finished || e.handle.promise().stopRequested)) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void Scheduler::afterFixedTick() {
    resumeWaiting(RoutineWait::Kind::FixedTick, [](RoutineWait&) { return true; });
}

void Scheduler::afterUpdate(float scaledDelta, float unscaledDelta) {
    uint64_t now = frame_;
    // A wait stamped with the current frame is not ready yet, otherwise a routine that began
    // waiting earlier in this frame would go on at once.
    resumeWaiting(RoutineWait::Kind::NextFrame, [now](RoutineWait& w) { return w.sinceFrame != now; });
    resumeWaiting(RoutineWait::Kind::Seconds, [now, scaledDelta](RoutineWait& w) {
        // The frame a wait began in does not count. One second at 0.25 a frame loses nothing in
        // that frame, then reaches 0 in the fourth one after it.
        if (w.sinceFrame != now) w.remaining -= scaledDelta;
        return w.remaining <= kTimeSlack;
    });
    resumeWaiting(RoutineWait::Kind::RealSeconds, [now, unscaledDelta](RoutineWait& w) {
        if (w.sinceFrame != now) w.remaining -= unscaledDelta;
        return w.remaining <= kTimeSlack;
    });
    resumeWaiting(RoutineWait::Kind::Until, [](RoutineWait& w) { return !w.until || w.until(); });
    resumeWaiting(RoutineWait::Kind::Fetch, [](RoutineWait& w) { return !w.fetch || w.fetch->isDone(); });

    // Timed calls: a call may schedule new ones, which wait for later frames.
    size_t n = calls_.size();
    std::vector<TimedCall> due;
    for (size_t i = 0; i < n; ++i) {
        TimedCall& c = calls_[i];
        if (c.sinceFrame != now) c.remaining -= scaledDelta;
        if (c.remaining <= kTimeSlack) {
            // Due calls move to a local list before any runs, since an operation may use invoke or
            // cancelInvokes and so change calls_.
            due.push_back(std::move(c));
            c.target = nullptr;
        }
    }
    std::erase_if(calls_, [](const TimedCall& c) { return !c.target.assigned(); });
    for (auto& c : due)
        if (Component* target = c.target.get()) target->Call(c.operation);
}

void Scheduler::atEndOfFrame() {
    resumeWaiting(RoutineWait::Kind::EndOfFrame, [](RoutineWait&) { return true; });
}

// A delay of 0 falls due at the next afterUpdate, as the slack test passes without any time being
// subtracted.
void Scheduler::invoke(Component* target, std::string operation, float delay) {
    calls_.push_back({Ref<Component>(target), std::move(operation), delay, frame_});
}

void Scheduler::cancelInvokes(const Component* target) {
    // Also drops calls whose target reference has become empty, whoever they were for.
    std::erase_if(calls_, [target](const TimedCall& c) { return c.target.get() == target || !c.target; });
}

bool Scheduler::invokePending(const Component* target, const std::string& operation) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const TimedCall& c) { return c.target.get() == target && c.operation == operation; });
}

size_t Scheduler::routineCount() const {
    // Unlike running, this still counts a routine that is marked to stop but not yet destroyed.
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.handle && !e.handle.promise().finished;
    }));
}

}  // namespace tiga

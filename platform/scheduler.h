// Keeps the routines and timed calls of one engine and resumes them at their moments in the frame.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/routine.h"

namespace tiga {

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    uint64_t add(Routine::Handle handle);
    bool running(uint64_t id) const;
    void stop(uint64_t id);
    void stopOwnedBy(const Component* owner);
    void stopAll();

    // The moments of a frame at which waiting routines may go on.
    void beginFrame(uint64_t frame) { frame_ = frame; }
    uint64_t frame() const { return frame_; }
    void afterFixedTick();
    void afterUpdate(float scaledDelta, float unscaledDelta);
    void atEndOfFrame();

    // A named operation of `target`, called once after `delay` seconds of game time.
    void invoke(Component* target, std::string operation, float delay);
    void cancelInvokes(const Component* target);
    bool invokePending(const Component* target, const std::string& operation) const;

    size_t routineCount() const;

private:
    struct Entry {
        Routine::Handle handle;
        uint64_t id;
    };
    struct TimedCall {
        Ref<Component> target;
        std::string operation;
        double remaining;
        uint64_t sinceFrame;
    };
    template <class Ready>
    static bool isReady(Routine::promise_type& p, Ready& ready);
    template <class Ready>
    void resumeWaiting(RoutineWait::Kind kind, Ready ready);
    void resume(Entry& entry);
    void reap();

    std::vector<Entry> entries_;
    std::vector<TimedCall> calls_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    uint64_t resumingId_ = 0;
};

}  // namespace tiga

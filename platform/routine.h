// Routines: C++20 coroutines of a component, started eagerly, waiting on game time, ticks or the frame's end.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>

#include "platform/coroutine_compat.h"

namespace tiga {

class Component;
class Fetch;
class Scheduler;

// What a routine may wait for.
struct Seconds {
    float seconds;  // of scaled game time: frozen while the time scale is 0
};
struct RealSeconds {
    float seconds;  // of the unscaled clock
};
struct FixedTick {};   // the next fixed-rate tick
struct EndOfFrame {};  // the end of this frame, after drawing
struct NextFrame {};   // the next frame, after its Update
struct WaitUntil {
    std::function<bool()> done;  // tested once a frame, after Update
};
// Until a download has finished: `co_await FetchDone{fetch};`, tested once a frame, after Update. It keeps
// a plain pointer, so the routine holds on to the fetch (its `shared_ptr` lives across the wait). An
// awaited value that owns something is what GCC 12 may destroy twice; this one owns nothing.
struct FetchDone {
    explicit FetchDone(const Fetch& fetch) : fetch(&fetch) {}
    template <class Pointer>
    explicit FetchDone(const Pointer& fetch) : fetch(fetch.get()) {}
    const Fetch* fetch;
};

struct RoutineWait {
    enum class Kind { Running, Seconds, RealSeconds, FixedTick, EndOfFrame, NextFrame, Until, Fetch };
    Kind kind = Kind::Running;
    double remaining = 0;
    std::function<bool()> until;
    uint64_t sinceFrame = 0;  // a wait does not count down in the frame it began
    const Fetch* fetch = nullptr;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // A routine belongs to the component whose member function it is. (No constraint here:
        // inside a class body the class is not complete yet for a concept check.)
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) : owner(ownerOf(self)) {}
        template <class Self>
        static Component* ownerOf(Self& self) {
            return &self;
        }

        Routine get_return_object();
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            executing = false;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            promise_type& promise;
            RoutineWait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) noexcept;
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Seconds s) { return {*this, {RoutineWait::Kind::Seconds, s.seconds, {}, 0}}; }
        Awaiter await_transform(RealSeconds s) { return {*this, {RoutineWait::Kind::RealSeconds, s.seconds, {}, 0}}; }
        Awaiter await_transform(FixedTick) { return {*this, {RoutineWait::Kind::FixedTick, 0, {}, 0}}; }
        Awaiter await_transform(EndOfFrame) { return {*this, {RoutineWait::Kind::EndOfFrame, 0, {}, 0}}; }
        Awaiter await_transform(NextFrame) { return {*this, {RoutineWait::Kind::NextFrame, 0, {}, 0}}; }
        Awaiter await_transform(WaitUntil w) { return {*this, {RoutineWait::Kind::Until, 0, std::move(w.done), 0}}; }
        Awaiter await_transform(FetchDone f) { return {*this, {RoutineWait::Kind::Fetch, 0, {}, 0, f.fetch}}; }
        Awaiter await_transform(Routine other);  // until the other routine has finished

        Component* owner;
        Scheduler* scheduler = nullptr;
        uint64_t id = 0;
        RoutineWait wait;
        bool finished = false;
        bool executing = true;        // inside a step: stopping waits for the step to end
        bool stopRequested = false;
    };

    Routine() = default;
    // The routine has run to its end (or was stopped, or was never started).
    bool done() const;
    void Stop();

private:
    Routine(Scheduler* scheduler, uint64_t id) : scheduler_(scheduler), id_(id) {}
    Scheduler* scheduler_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace tiga

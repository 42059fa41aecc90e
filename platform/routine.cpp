// Routines register with their owner's scheduler as they start.
#include "platform/routine.h"

#include <exception>

#include "platform/engine.h"

namespace tiga {

// Registers a component's coroutine with its engine's scheduler and parks it at each co_await by
// leaving the wait in its promise. Registration comes before the body's first step, so scheduler
// and id are set by the first wait. The returned Routine holds those two, not the coroutine.
Routine Routine::promise_type::get_return_object() {
    scheduler = &owner->engine().scheduler();
    id = scheduler->add(Handle::from_promise(*this));
    return Routine(scheduler, id);
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    owner->engine().log().Error("a routine of " + owner->gameObject().path() + " stopped: " + what);
}

void Routine::promise_type::Awaiter::await_suspend(Handle) noexcept {
    wait.sinceFrame = promise.scheduler->frame();
    promise.wait = std::move(wait);
    promise.executing = false;
}

// The test captures scheduler and id by value, since `other` may be gone when it runs. A routine
// that was not started has no scheduler, so the wait is over at the first test.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine other) {
    Scheduler* s = other.scheduler_;
    uint64_t otherId = other.id_;
    return {*this, {RoutineWait::Kind::Until, 0, [s, otherId] { return !s || !s->running(otherId); }, 0}};
}

bool Routine::done() const { return !scheduler_ || !scheduler_->running(id_); }

void Routine::Stop() {
    if (scheduler_) scheduler_->stop(id_);
}

}  // namespace tiga

// Components: enabling, named calls, timed calls and routines.
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/type_info.h"

namespace tiga {

// Carries a component's requests to the engine its owner belongs to. Named calls are looked up in
// the type's operation table and run at once; timed ones and routines are kept by the engine's
// scheduler under this component's pointer.
Component::~Component() = default;

Engine& Component::engine() const { return *owner_->engine(); }

// The flag changes before the engine is told, so code run from that notice already reads the new
// state. Without an owner or engine only the flag is kept.
void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (owner_ && owner_->engine()) owner_->engine()->componentEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

// True means the operation was found, not that it succeeded: its failures go to the log.
bool Component::Call(std::string_view operation, const Arg& arg) {
    const OperationInfo* op = type_->operation(operation);
    if (!op) return false;
    Engine* e = owner_->engine();
    ReadContext ctx(type_->name + "." + std::string(operation), e ? &e->resources() : nullptr,
                    [e](std::string_view path) { return e ? e->findByPath(path) : nullptr; }, false);
    try {
        op->call(*this, arg, ctx);
    } catch (const std::exception& ex) {
        ctx.error(std::string("failed: ") + ex.what());
    }
    if (!ctx.ok() && e)
        for (auto& message : ctx.errors()) e->log().Error("call of " + message);
    return true;
}

void Component::Invoke(std::string operation, float delay) {
    Engine& e = engine();
    // Looked up now, so that an unknown name is logged where it was asked for, not after the
    // delay.
    if (!type_->operation(operation)) {
        e.log().Error(type_->name + " has no operation \"" + operation + "\" to invoke on " + owner_->path());
        return;
    }
    e.scheduler().invoke(this, std::move(operation), delay);
}

void Component::CancelInvoke() { engine().scheduler().cancelInvokes(this); }

bool Component::IsInvoking(const std::string& operation) const {
    return owner_->engine()->scheduler().invokePending(this, operation);
}

void Component::StopAllRoutines() { engine().scheduler().stopOwnedBy(this); }

}  // namespace tiga

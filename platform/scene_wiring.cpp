// Relays and show/hide switches for scene files.
#include "platform/scene_wiring.h"

#include "platform/engine.h"

namespace tiga {

// Registers by name the targets and operations of two components that act on another object. One
// forwards an operation name through SendMessage and logs an error when that reports failure; the
// other sets the active flag of its target, or of its own object.
void MessageRelay::describe(TypeBuilder<MessageRelay>& t) {
    t.field("target", &MessageRelay::target);
    t.op("Relay", &MessageRelay::Relay);
}

void MessageRelay::Relay(std::string operation) {
    if (!target) {
        engine().log().Error("MessageRelay on " + gameObject().path() + " has no target for \"" + operation + "\"");
        return;
    }
    if (!target->SendMessage(operation))
        engine().log().Error("MessageRelay on " + gameObject().path() + ": " + target->path() + " has no operation \"" +
                             operation + "\"");
}

void ActiveSwitch::describe(TypeBuilder<ActiveSwitch>& t) {
    t.field("target", &ActiveSwitch::target);
    t.op("Show", &ActiveSwitch::Show).op("Hide", &ActiveSwitch::Hide).op("Toggle", &ActiveSwitch::Toggle);
}

GameObject& ActiveSwitch::object() { return target ? *target : gameObject(); }

void ActiveSwitch::Show() { object().SetActive(true); }

void ActiveSwitch::Hide() { object().SetActive(false); }

// Flips the object's own flag, not its state in the hierarchy: under an inactive parent the flag
// changes but nothing appears.
void ActiveSwitch::Toggle() { object().SetActive(!object().activeSelf()); }

}  // namespace tiga

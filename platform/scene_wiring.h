// Small components that let scene files wire objects together without a script of their own.
#pragma once

#include <string>

#include "platform/object_ref_type.h"

namespace tiga {

// Passes a named call on to another object: animation events reach only their own object's
// components, so a clip that must tell the game controller goes through one of these.
class MessageRelay : public Component {
    TIGA_COMPONENT(MessageRelay)
public:
    Ref<GameObject> target;
    // Calls `operation` on every component of the target that has it; an error when none has.
    void Relay(std::string operation);
    static void describe(TypeBuilder<MessageRelay>& t);
};

// Shows or hides an object (its own, unless a target is set) from a button or a clip event.
class ActiveSwitch : public Component {
    TIGA_COMPONENT(ActiveSwitch)
public:
    Ref<GameObject> target;
    void Show();
    void Hide();
    void Toggle();
    static void describe(TypeBuilder<ActiveSwitch>& t);

private:
    GameObject& object();
};

}  // namespace tiga

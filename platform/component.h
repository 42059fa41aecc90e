// The base of every script and widget on a GameObject, with the moments at which the engine calls it.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/read_context.h"
#include "platform/routine.h"

namespace tiga {

class Engine;
class GameObject;
struct TypeInfo;

// The argument of a named call: nothing, a JSON value (scene files, scenarios) or a C++ value.
class Arg {
public:
    Arg() = default;
    static Arg json(Json value) {
        Arg a;
        a.json_ = std::move(value);
        a.hasJson_ = true;
        return a;
    }
    template <class T>
    static Arg value(T v) {
        Arg a;
        a.any_ = std::move(v);
        return a;
    }
    bool empty() const { return !hasJson_ && !any_.has_value(); }
    bool hasJson() const { return hasJson_; }
    const Json& jsonValue() const { return json_; }
    const std::any& anyValue() const { return any_; }

private:
    Json json_;
    bool hasJson_ = false;
    std::any any_;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The moments, in the engine's order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}  // after routines and timed calls: animation players pose here
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Calls an operation of this component's table by name; false when it has none of that name.
    bool Call(std::string_view operation, const Arg& arg = {});
    // The operation named, after `delay` seconds of game time.
    void Invoke(std::string operation, float delay);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableSent_ = false;  // OnEnable delivered and OnDisable not yet
};

// Every component class opens with this: its name in scene files and its describe() hook.
#define TIGA_COMPONENT(Name) \
public:                      \
    static constexpr std::string_view typeName = #Name;

using Behaviour = Component;

}  // namespace tiga

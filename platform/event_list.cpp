// Press handlers: scene calls are checked against the target's operations once the scene is built.
#include "platform/event_list.h"

#include "platform/engine.h"

namespace tiga {

// Carries out an event's calls and handlers, and gives the value-type system its way to read,
// write, remap and describe the calls. Reading stores the calls and leaves a check for each to run
// once targets are resolved, so that a wrong operation or argument is reported with its place in
// the file, ahead of any press. Invoke looks the target up again at each call, since the object
// may have gone by then. Handlers added in code take no part in reading or writing.
void EventList::Invoke(const Arg& value) const {
    // A handler may change this list (a button removing its own handlers); run over a copy.
    auto callsNow = calls;
    auto listenersNow = listeners_;
    for (auto& c : callsNow) {
        GameObject* target = c.target.get();
        if (!target) continue;
        // A call with its own argument 5 sends 5 whatever the event's value; one with null sends a
        // slider's 0.3 on.
        Arg arg = c.arg.is_null() ? value : Arg::json(c.arg);
        if (!target->SendMessage(c.call, arg) && target->engine())
            target->engine()->log().Error("no component of " + target->path() + " has the operation \"" + c.call + "\"");
    }
    // Handlers get no value, and those in the copy all run even if one of them clears the list.
    for (auto& l : listenersNow) l();
}

namespace {

class EventListType : public ValueTypeOf<EventList> {
public:
    std::string name() const override {
        return "a list of calls {\"target\": object path, \"call\": operation, \"arg\": value}";
    }
    void read(void* value, const Json& json, ReadContext& ctx) const override {
        auto& list = *static_cast<EventList*>(value);
        valueType<std::vector<PersistentCall>>().read(&list.calls, json, ctx);
        // Anything but an array has no entries to check one by one.
        if (!json.is_array()) return;
        for (size_t i = 0; i < list.calls.size(); ++i) {
            auto scope = ctx.at(i);
            // Checked after the target is resolved: links run in the order they were made.
            ctx.later([&list, i, &ctx](const std::string& at) {
                // Looked up by index when the check runs, so `list` and `ctx` must still exist
                // then and the calls must keep their order.
                const PersistentCall& call = list.calls[i];
                GameObject* target = call.target.get();
                if (!target) return;
                // The first component that has the operation settles the check; later ones are not
                // asked.
                for (auto& c : target->components()) {
                    const OperationInfo* op = c->type().operation(call.call);
                    if (!op) continue;
                    if (op->argType && !call.arg.is_null()) {
                        // The argument is read into a scratch value that is thrown away. A context
                        // of its own collects the errors, which are then reported under this
                        // call's ".arg".
                        ReadContext probe(ctx.file(), ctx.resources(), [&ctx](std::string_view p) { return ctx.findObject(p); }, false);
                        auto scratch = op->argType->make();
                        op->argType->read(scratch.get(), call.arg, probe);
                        for (auto& e : probe.errors()) ctx.expectedAt(at + ".arg", "an argument for " + call.call, e);
                    }
                    return;
                }
                std::string ops;
                for (auto& c : target->components()) ops += (ops.empty() ? "" : "; ") + c->type().name + ": " + c->type().operationNames();
                ctx.expectedAt(at + ".call", "an operation of " + call.target->path() + " (" + (ops.empty() ? "it has no components" : ops) + ")",
                               "\"" + call.call + "\"");
            });
        }
    }
    Json write(const void* value) const override {
        return valueType<std::vector<PersistentCall>>().write(&static_cast<const EventList*>(value)->calls);
    }
    // True because each call holds a target: Instantiate remaps only fields that say so, and a
    // copied button would otherwise keep calling the original's objects.
    bool hasRefs() const override { return true; }
    void remap(void* value, const RefRemap& map) const override {
        valueType<std::vector<PersistentCall>>().remap(&static_cast<EventList*>(value)->calls, map);
    }
    ValueType::Member member(void* value, std::string_view key) const override {
        return valueType<std::vector<PersistentCall>>().member(&static_cast<EventList*>(value)->calls, key);
    }
    // Which operations the target has is known only once the scene is built; a name no type has is
    // wrong wherever it points.
    Json schema(SchemaDefs& defs) const override {
        Json call = defs.ref(*this, "event_call", [](SchemaDefs& d) {
            Json operations = Json::array();
            for (auto& op : d.operations) operations.push_back(op);
            Json properties = {
                {"target", valueType<Ref<GameObject>>().schema(d)},
                {"call", {{"type", "string"}, {"enum", operations}, {"description", "the operation to call on a component of the target"}}},
                {"arg", {{"description", "the operation's argument; left out or null: none, or the event's own value"}}},
            };
            return Json{{"type", "object"},
                        {"description", "a call {\"target\": object path, \"call\": operation, \"arg\": value}"},
                        {"properties", properties},
                        {"additionalProperties", false}};
        });
        return {{"type", "array"}, {"items", call}, {"description", name()}};
    }
};

}  // namespace

const ValueType& ValueTraits<EventList>::type() {
    // Built on the first call and shared from then on.
    static const EventListType t;
    return t;
}

}  // namespace tiga
